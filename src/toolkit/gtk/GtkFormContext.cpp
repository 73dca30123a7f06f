#include "toolkit/gtk/GtkFormContext.h"

#include "toolkit/WidgetForm.h"

namespace tk::gtk {

int shiftFromState(GdkModifierType state) {
    return (state & GDK_SHIFT_MASK ? ShiftKey : 0) | (state & GDK_CONTROL_MASK ? CtrlKey : 0) |
           (state & GDK_MOD1_MASK ? AltKey : 0);
}

int buttonsFromState(GdkModifierType state) {
    return (state & GDK_BUTTON1_MASK ? ButtonLeft : 0) | (state & GDK_BUTTON3_MASK ? ButtonRight : 0) |
           (state & GDK_BUTTON2_MASK ? ButtonMiddle : 0);
}

int buttonFromNumber(guint number) {
    switch (number) {
    case GDK_BUTTON_PRIMARY: return ButtonLeft;
    case GDK_BUTTON_SECONDARY: return ButtonRight;
    case GDK_BUTTON_MIDDLE: return ButtonMiddle;
    default: return 0;
    }
}

GdkModifierType currentEventState() {
    GdkModifierType state{};
    if (!gtk_get_current_event_state(&state)) return GdkModifierType{};
    return state;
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
