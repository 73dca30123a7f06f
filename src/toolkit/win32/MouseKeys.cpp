/*
 * Turns Win32 mouse-message flags and virtual-key numbers into the toolkit's Modifiers,
 * MouseButtons and Key values. Shift, Ctrl and the buttons come from the message's wParam. Alt is
 * always read through GetKeyState instead.
 */
#include "toolkit/win32/MouseKeys.h"

namespace tk {

namespace {
// Mouse messages carry no Alt flag.
bool altHeld() { return GetKeyState(VK_MENU) < 0; }
}  // namespace

Modifiers modifiersFromMouse(WPARAM wParam) {
    return {.shift = (wParam & MK_SHIFT) != 0, .ctrl = (wParam & MK_CONTROL) != 0, .alt = altHeld()};
}

Modifiers modifiersNow() {
    // GetKeyState sets the high bit while a key is down, which makes the SHORT negative.
    return {.shift = GetKeyState(VK_SHIFT) < 0, .ctrl = GetKeyState(VK_CONTROL) < 0, .alt = altHeld()};
}

MouseButtons buttonsHeld(WPARAM wParam) {
    return {.left = (wParam & MK_LBUTTON) != 0, .right = (wParam & MK_RBUTTON) != 0,
            .middle = (wParam & MK_MBUTTON) != 0};
}

Key keyOf(WPARAM virtualKey) {
    const int code = static_cast<int>(virtualKey);
    // Letters and top-row digits have their ASCII codes as virtual-key numbers. The offset into
    // each run is passed to keyAfter: 'C' is offset 2 from Key::A.
    if (code >= 'A' && code <= 'Z') return keyAfter(Key::A, code - 'A');
    if (code >= '0' && code <= '9') return keyAfter(Key::Digit0, code - '0');
    // Numpad digits map to the same keys as the top-row digits, so VK_NUMPAD7 and '7' give the
    // same Key.
    if (code >= VK_NUMPAD0 && code <= VK_NUMPAD9) return keyAfter(Key::Digit0, code - VK_NUMPAD0);
    if (code >= VK_F1 && code <= VK_F24) return keyAfter(Key::F1, code - VK_F1);
    switch (code) {
    case VK_BACK: return Key::Backspace;
    case VK_TAB: return Key::Tab;
    case VK_RETURN: return Key::Enter;
    case VK_SHIFT: return Key::Shift;
    case VK_CONTROL: return Key::Control;
    case VK_MENU: return Key::Alt;
    case VK_PAUSE: return Key::Pause;
    case VK_CAPITAL: return Key::CapsLock;
    case VK_ESCAPE: return Key::Escape;
    case VK_SPACE: return Key::Space;
    case VK_PRIOR: return Key::PageUp;
    case VK_NEXT: return Key::PageDown;
    case VK_END: return Key::End;
    case VK_HOME: return Key::Home;
    case VK_LEFT: return Key::Left;
    case VK_UP: return Key::Up;
    case VK_RIGHT: return Key::Right;
    case VK_DOWN: return Key::Down;
    case VK_INSERT: return Key::Insert;
    case VK_DELETE: return Key::Delete;
    default: return Key::Unknown;
    }
}

}  // namespace tk
