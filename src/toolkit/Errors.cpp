/*
 * Builds the single error report and shows it. The exception being handled is rethrown to sort it
 * into a number and a description, and the resulting text goes into one OK message box.
 */
#include "toolkit/Errors.h"

#include <new>

#include "toolkit/Services.h"

namespace tk {

std::string errorMessage(int number, const std::string& description,
                         const std::string& procedure, const std::string& label) {
    return "Error " + std::to_string(number) + " (" + description + ") in procedure " + procedure +
           " of " + label;
}

namespace {

// Maps what C++ throws onto the error numbers users of the program know.
std::pair<int, std::string> describeCurrentException() {
    try {
        // Rethrowing the active exception lets the catch clauses pick the most specific match.
        // RuntimeError keeps its own number, and the standard types are tried before
        // std::exception. Called outside a handler, this throw ends the program through
        // std::terminate.
        throw;
    } catch (const RuntimeError& e) {
        return {e.number(), e.what()};
    } catch (const std::bad_alloc&) {
        return {7, "Out of memory"};
    } catch (const std::overflow_error&) {
        return {6, "Overflow"};
    } catch (const std::out_of_range&) {
        return {9, "Subscript out of range"};
    } catch (const std::exception& e) {
        return {5, std::string("Invalid procedure call or argument: ") + e.what()};
    } catch (...) {
        return {51, "Internal error"};
    }
}

}  // namespace

void reportCurrentError(const std::string& procedure, const std::string& label) {
    auto [number, description] = describeCurrentException();
    services().messageBox(errorMessage(number, description, procedure, label), "Orvelle",
                          MsgButtons::Ok, MsgIcon::None);
}

}  // namespace tk
