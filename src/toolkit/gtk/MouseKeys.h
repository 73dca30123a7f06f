#pragma once
// GDK's input in the toolkit's words (toolkit/Input.h): buttons, held keys,
// keys, and the rule that turns the second press of a quick pair into a
// double-click.
#include <gdk/gdk.h>

#include <optional>

#include "toolkit/Input.h"

namespace tk::gtk {

std::optional<MouseButton> buttonOf(guint gdkButton);  // none for other buttons
Modifiers modifiersOf(guint state);
MouseButtons buttonsHeld(guint state);
Key keyOf(guint keyval);  // Key::Unknown for keys the toolkit has no name for
// The modifiers a key event leaves held: the state GDK reports is the one
// before the event, so a modifier's own press or release is added or taken off.
Modifiers modifiersAfterKey(guint keyval, guint state, bool pressed);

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
