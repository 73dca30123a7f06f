#pragma once
// Run-time errors and the one message that reports them.
//
// A procedure that traps its errors does so at its own boundary with `trapped`
// (report and leave) or `ResumeNext` (report and go on with the next
// statement). The report is always one OK message box titled "Orvelle".
#include <stdexcept>
#include <string>
#include <utility>

namespace tk {

// A run-time error with a number and a description, as the reports show them.
class RuntimeError : public std::runtime_error {
public:
    RuntimeError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// Thrown by a backend whose process end must unwind instead of exiting (the
// headless one). Deliberately not a std::exception, and never trapped.
struct ProcessEnded {};

// "Error N (description) in procedure P of L"
std::string errorMessage(int number, const std::string& description,
                         const std::string& procedure, const std::string& label);

// Reports the exception currently being handled; call only inside a catch.
void reportCurrentError(const std::string& procedure, const std::string& label);

// Runs body; on a run-time error reports it and returns false ("report and leave").
template <class Body>
bool trapped(const char* procedure, const char* label, Body&& body) {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (const ProcessEnded&) {
        throw;
    } catch (...) {
        reportCurrentError(procedure, label);
        return false;
    }
}

// "Report and go on": each step is trapped on its own, so a failing step costs
// only itself.   ResumeNext next{"proc", "Module x"}; next([&]{...}); next([&]{...});
class ResumeNext {
public:
    ResumeNext(const char* procedure, const char* label) : procedure_(procedure), label_(label) {}
    template <class Step>
    ResumeNext& operator()(Step&& step) {
        trapped(procedure_, label_, std::forward<Step>(step));
        return *this;
    }

private:
    const char* procedure_;
    const char* label_;
};

}  // namespace tk
