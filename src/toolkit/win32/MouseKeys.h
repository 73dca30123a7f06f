#pragma once
// Win32's input in the toolkit's words (toolkit/Input.h): the modifier keys
// and mouse buttons of a mouse message, and keys by their virtual-key number.
#include <windows.h>

#include "toolkit/Input.h"

namespace tk {

// Shift, Ctrl and Alt held during a mouse message.
Modifiers modifiersFromMouse(WPARAM wParam);
// Shift, Ctrl and Alt held now.
Modifiers modifiersNow();
// The buttons held during a mouse message.
MouseButtons buttonsHeld(WPARAM wParam);
// A virtual-key number's key; Key::Unknown for the others.
Key keyOf(WPARAM virtualKey);

}  // namespace tk
