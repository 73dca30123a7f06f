#pragma once
// Mouse buttons and shift keys of a Win32 mouse message, as tk::MouseButton
// and tk::ShiftMask masks.
#include <windows.h>

namespace tk {

// Shift, Ctrl and Alt held during a mouse message.
int shiftFromMouse(WPARAM wParam);
// Shift, Ctrl and Alt held now.
int shiftFromKeyboard();
// The buttons held during a mouse message.
int buttonsHeld(WPARAM wParam);

}  // namespace tk
