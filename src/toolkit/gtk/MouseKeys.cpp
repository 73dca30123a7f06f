#include "toolkit/gtk/MouseKeys.h"

#include <gtk/gtk.h>

#include <cmath>

#include "toolkit/WidgetForm.h"

namespace tk::gtk {

int buttonOf(guint gdkButton) {
    switch (gdkButton) {
    case GDK_BUTTON_PRIMARY: return ButtonLeft;
    case GDK_BUTTON_MIDDLE: return ButtonMiddle;
    case GDK_BUTTON_SECONDARY: return ButtonRight;
    default: return 0;
    }
}

int shiftOf(guint state) {
    return (state & GDK_SHIFT_MASK ? ShiftKey : 0) | (state & GDK_CONTROL_MASK ? CtrlKey : 0) |
           (state & GDK_MOD1_MASK ? AltKey : 0);
}

int buttonsHeld(guint state) {
    return (state & GDK_BUTTON1_MASK ? ButtonLeft : 0) | (state & GDK_BUTTON3_MASK ? ButtonRight : 0) |
           (state & GDK_BUTTON2_MASK ? ButtonMiddle : 0);
}

int wheelKeysOf(guint state) {
    return (state & GDK_BUTTON1_MASK ? MkLeft : 0) | (state & GDK_BUTTON3_MASK ? MkRight : 0) |
           (state & GDK_SHIFT_MASK ? MkShift : 0) | (state & GDK_CONTROL_MASK ? MkControl : 0) |
           (state & GDK_BUTTON2_MASK ? MkMiddle : 0);
}

int virtualKey(guint keyval) {
    const guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= GDK_KEY_A && upper <= GDK_KEY_Z) || (upper >= GDK_KEY_0 && upper <= GDK_KEY_9))
        return static_cast<int>(upper);
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return 0x70 + static_cast<int>(keyval - GDK_KEY_F1);
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return 0x60 + static_cast<int>(keyval - GDK_KEY_KP_0);
    static const struct {
        guint keyval;
        int code;
    } named[] = {
        {GDK_KEY_BackSpace, 0x08}, {GDK_KEY_Tab, 0x09},      {GDK_KEY_ISO_Left_Tab, 0x09}, {GDK_KEY_Return, 0x0D},
        {GDK_KEY_KP_Enter, 0x0D},  {GDK_KEY_Shift_L, 0x10},  {GDK_KEY_Shift_R, 0x10},      {GDK_KEY_Control_L, 0x11},
        {GDK_KEY_Control_R, 0x11}, {GDK_KEY_Alt_L, 0x12},    {GDK_KEY_Alt_R, 0x12},        {GDK_KEY_Pause, 0x13},
        {GDK_KEY_Caps_Lock, 0x14}, {GDK_KEY_Escape, 0x1B},   {GDK_KEY_space, 0x20},        {GDK_KEY_Page_Up, 0x21},
        {GDK_KEY_Page_Down, 0x22}, {GDK_KEY_End, 0x23},      {GDK_KEY_Home, 0x24},         {GDK_KEY_Left, 0x25},
        {GDK_KEY_Up, 0x26},        {GDK_KEY_Right, 0x27},    {GDK_KEY_Down, 0x28},         {GDK_KEY_Insert, 0x2D},
        {GDK_KEY_Delete, 0x2E},    {GDK_KEY_Super_L, 0x5B},  {GDK_KEY_Super_R, 0x5C},      {GDK_KEY_Menu, 0x5D},
        {GDK_KEY_KP_Multiply, 0x6A}, {GDK_KEY_KP_Add, 0x6B}, {GDK_KEY_KP_Subtract, 0x6D},  {GDK_KEY_KP_Decimal, 0x6E},
        {GDK_KEY_KP_Divide, 0x6F}, {GDK_KEY_Num_Lock, 0x90}, {GDK_KEY_Scroll_Lock, 0x91},
    };
    for (const auto& key : named)
        if (key.keyval == keyval) return key.code;
    return 0;
}

int shiftAfterKey(guint keyval, guint state, bool pressed) {
    int shift = shiftOf(state), own = 0;
    if (keyval == GDK_KEY_Shift_L || keyval == GDK_KEY_Shift_R) own = ShiftKey;
    if (keyval == GDK_KEY_Control_L || keyval == GDK_KEY_Control_R) own = CtrlKey;
    if (keyval == GDK_KEY_Alt_L || keyval == GDK_KEY_Alt_R) own = AltKey;
    return pressed ? shift | own : shift & ~own;
}

bool DoubleClicks::secondOfPair(guint button, guint32 timeMs, double x, double y) {
    gint maxTime = 400, maxDistance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &maxTime, "gtk-double-click-distance",
                 &maxDistance, nullptr);
    const bool pair = pending_ && button == button_ && timeMs - time_ <= static_cast<guint32>(maxTime) &&
                      std::abs(x - x_) <= maxDistance && std::abs(y - y_) <= maxDistance;
    // The press after a pair starts a new one.
    pending_ = !pair;
    button_ = button, time_ = timeMs, x_ = x, y_ = y;
    return pair;
}

}  // namespace tk::gtk
