#pragma once
// GDK's input, as the portable events want it: buttons, held keys, key codes
// (Windows virtual-key numbers, which the system compares against), and the
// rule that turns the second press of a quick pair into a double-click.
#include <gdk/gdk.h>

namespace tk::gtk {

int buttonOf(guint gdkButton);     // tk::ButtonLeft ...; 0 for other buttons
int shiftOf(guint state);          // tk::ShiftMask bits
int buttonsHeld(guint state);      // tk::MouseButton bits
int wheelKeysOf(guint state);      // tk::MouseKeys bits
// The virtual-key number of a key; 0 for keys the system has no number for.
int virtualKey(guint keyval);
// The modifier bits a key event leaves held: the state GDK reports is the one
// before the event, so a modifier's own press or release is added or taken off.
int shiftAfterKey(guint keyval, guint state, bool pressed);

// Windows makes the second press of a pair within the double-click time and
// distance a double-click in place of a press; GTK reports it as a press
// followed by a 2BUTTON_PRESS. A third quick press is a press again.
class DoubleClicks {
public:
    // True when this press completes a pair.
    bool secondOfPair(guint button, guint32 timeMs, double x, double y);

private:
    bool pending_ = false;
    guint button_ = 0;
    guint32 time_ = 0;
    double x_ = 0, y_ = 0;
};

}  // namespace tk::gtk
