#pragma once
// Calls from GTK into the system. Every signal handler, timer and idle
// callback of this backend goes through intoSystem: an error escaping a
// handler is reported and never unwinds through GTK's C frames, and objects
// unloaded inside a handler are released once no handler is on the stack.
#include <utility>

#include "toolkit/Errors.h"

namespace tk::gtk {

// Counts the handlers on the stack for the lifetime of the scope.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

template <class Body>
void intoSystem(const char* procedure, Body&& body) {
    HandlerScope scope;
    try {
        std::forward<Body>(body)();
    } catch (...) {
        reportCurrentError(procedure, "WidgetForm");
    }
}

// Runs gtk_main, counted, with every event dispatched inside a HandlerScope.
void runMainLoop();
bool mainLoopRunning();
// Routes every GDK event through a HandlerScope; called once at start.
void installEventHook();

}  // namespace tk::gtk
