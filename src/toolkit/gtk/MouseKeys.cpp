/*
 * Translates GDK button numbers, state masks and keyvals into the toolkit's input types, and
 * decides which presses form a double-click. The functions are stateless lookups. DoubleClicks
 * remembers the last press between calls, so it judges each press only against the one fed to it
 * before.
 */
#include "toolkit/gtk/MouseKeys.h"

#include <gtk/gtk.h>

#include <cmath>

namespace tk::gtk {

// Only the three common buttons are named; back, forward and higher numbers give no button, so
// callers can drop them.
std::optional<MouseButton> buttonOf(guint gdkButton) {
    switch (gdkButton) {
    case GDK_BUTTON_PRIMARY: return MouseButton::Left;
    case GDK_BUTTON_MIDDLE: return MouseButton::Middle;
    case GDK_BUTTON_SECONDARY: return MouseButton::Right;
    default: return std::nullopt;
    }
}

Modifiers modifiersOf(guint state) {
    return {.shift = (state & GDK_SHIFT_MASK) != 0, .ctrl = (state & GDK_CONTROL_MASK) != 0,
            .alt = (state & GDK_MOD1_MASK) != 0};
}

MouseButtons buttonsHeld(guint state) {
    return {.left = (state & GDK_BUTTON1_MASK) != 0, .right = (state & GDK_BUTTON3_MASK) != 0,
            .middle = (state & GDK_BUTTON2_MASK) != 0};
}

Key keyOf(guint keyval) {
    const guint upper = gdk_keyval_to_upper(keyval);
    // Letters are compared after uppercasing, so 'a' and 'A' both give Key::A; 'c' is offset 2
    // from Key::A.
    if (upper >= GDK_KEY_A && upper <= GDK_KEY_Z) return keyAfter(Key::A, static_cast<int>(upper - GDK_KEY_A));
    if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return keyAfter(Key::Digit0, static_cast<int>(keyval - GDK_KEY_0));
    // Keypad digits give the same keys as the top-row digits.
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return keyAfter(Key::Digit0, static_cast<int>(keyval - GDK_KEY_KP_0));
    // F3 is offset 2 from GDK_KEY_F1, so it gives the key two after Key::F1.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F24) return keyAfter(Key::F1, static_cast<int>(keyval - GDK_KEY_F1));
    static const struct {
        guint keyval;
        Key key;
    } named[] = {
        {GDK_KEY_BackSpace, Key::Backspace}, {GDK_KEY_Tab, Key::Tab},         {GDK_KEY_ISO_Left_Tab, Key::Tab},
        {GDK_KEY_Return, Key::Enter},        {GDK_KEY_KP_Enter, Key::Enter},  {GDK_KEY_Shift_L, Key::Shift},
        {GDK_KEY_Shift_R, Key::Shift},       {GDK_KEY_Control_L, Key::Control}, {GDK_KEY_Control_R, Key::Control},
        {GDK_KEY_Alt_L, Key::Alt},           {GDK_KEY_Alt_R, Key::Alt},       {GDK_KEY_Pause, Key::Pause},
        {GDK_KEY_Caps_Lock, Key::CapsLock},  {GDK_KEY_Escape, Key::Escape},   {GDK_KEY_space, Key::Space},
        {GDK_KEY_Page_Up, Key::PageUp},      {GDK_KEY_Page_Down, Key::PageDown}, {GDK_KEY_End, Key::End},
        {GDK_KEY_Home, Key::Home},           {GDK_KEY_Left, Key::Left},       {GDK_KEY_Up, Key::Up},
        {GDK_KEY_Right, Key::Right},         {GDK_KEY_Down, Key::Down},       {GDK_KEY_Insert, Key::Insert},
        {GDK_KEY_Delete, Key::Delete},
    };
    // Both Tab keysyms and both Enter keysyms map to one key, and left and right modifiers are not
    // told apart.
    for (const auto& key : named)
        if (key.keyval == keyval) return key.key;
    return Key::Unknown;
}

Modifiers modifiersAfterKey(guint keyval, guint state, bool pressed) {
    Modifiers held = modifiersOf(state);
    // Pressing Shift_L while state lacks Shift gives shift true; releasing it gives false.
    if (keyval == GDK_KEY_Shift_L || keyval == GDK_KEY_Shift_R) held.shift = pressed;
    if (keyval == GDK_KEY_Control_L || keyval == GDK_KEY_Control_R) held.ctrl = pressed;
    if (keyval == GDK_KEY_Alt_L || keyval == GDK_KEY_Alt_R) held.alt = pressed;
    return held;
}

bool DoubleClicks::secondOfPair(guint button, guint32 timeMs, double x, double y) {
    // The GTK settings are read at each press, so a changed setting applies from the next click.
    gint maxTime = 400, maxDistance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &maxTime, "gtk-double-click-distance",
                 &maxDistance, nullptr);
    // The unsigned subtraction stays right when the millisecond clock wraps. Distance is checked
    // per axis, a square. Presses at 1000 and 1300 with a 400 limit form a pair; a third at 1500
    // finds pending_ false and does not.
    const bool pair = pending_ && button == button_ && timeMs - time_ <= static_cast<guint32>(maxTime) &&
                      std::abs(x - x_) <= maxDistance && std::abs(y - y_) <= maxDistance;
    // The press after a pair starts a new one.
    pending_ = !pair;
    button_ = button, time_ = timeMs, x_ = x, y_ = y;
    return pair;
}

}  // namespace tk::gtk
