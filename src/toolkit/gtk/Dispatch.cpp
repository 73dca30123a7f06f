#include "toolkit/gtk/Dispatch.h"

#include <gtk/gtk.h>

#include "toolkit/Retired.h"

namespace tk::gtk {

namespace {
int handlerDepth = 0;
int loopDepth = 0;

void onEvent(GdkEvent* event, gpointer) {
    HandlerScope scope;
    gtk_main_do_event(event);
}
}  // namespace

HandlerScope::HandlerScope() { ++handlerDepth; }

// A modal dialog or menu runs a loop of its own inside a handler: the depth
// stays above zero there, so nothing is released under the handler's feet.
HandlerScope::~HandlerScope() {
    if (--handlerDepth == 0 && loopDepth > 0) releaseRetired();
}

void runMainLoop() {
    ++loopDepth;
    gtk_main();
    --loopDepth;
}

bool mainLoopRunning() { return loopDepth > 0; }

void installEventHook() { gdk_event_handler_set(onEvent, nullptr, nullptr); }

}  // namespace tk::gtk
