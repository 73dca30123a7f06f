#include "toolkit/gtk/GtkFormContext.h"

namespace tk::gtk {

guint currentEventState() {
    GdkModifierType state{};
    return gtk_get_current_event_state(&state) ? state : 0;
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
