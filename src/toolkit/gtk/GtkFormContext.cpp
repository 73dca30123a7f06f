#include "toolkit/gtk/GtkFormContext.h"

#include "toolkit/gtk/MouseKeys.h"

namespace tk::gtk {

guint currentEventState() {
    GdkModifierType state{};
    return gtk_get_current_event_state(&state) ? state : 0;
}

// Measured from the client area's corner on the screen: the release may come
// to another control than the press did, or to none.
void GtkFormContext::reportRelease(const GdkEventButton& event) const {
    const std::optional<MouseButton> button = buttonOf(event.button);
    GtkWidget* clientArea = client();
    GdkWindow* area = clientArea ? gtk_widget_get_window(clientArea) : nullptr;
    if (!form || !button || !area) return;
    int x = 0, y = 0;
    gdk_window_get_origin(area, &x, &y);
    form->userMouseUp(*button, modifiersOf(event.state), twipsX(event.x_root - x), twipsY(event.y_root - y));
}

std::string mnemonicText(const std::string& caption) {
    std::string text;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '_') {
            text += "__";
        } else if (c == '&' && i + 1 < caption.size()) {
            text += caption[i + 1] == '&' ? '&' : '_';
            if (caption[i + 1] == '&') ++i;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace tk::gtk
