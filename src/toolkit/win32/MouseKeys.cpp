#include "toolkit/win32/MouseKeys.h"

#include "toolkit/WidgetForm.h"

namespace tk {

namespace {
// Mouse messages carry no Alt flag.
int altHeld() { return GetKeyState(VK_MENU) < 0 ? AltKey : 0; }
}  // namespace

int shiftFromMouse(WPARAM wParam) {
    return (wParam & MK_SHIFT ? ShiftKey : 0) | (wParam & MK_CONTROL ? CtrlKey : 0) | altHeld();
}

int shiftFromKeyboard() {
    return (GetKeyState(VK_SHIFT) < 0 ? ShiftKey : 0) | (GetKeyState(VK_CONTROL) < 0 ? CtrlKey : 0) | altHeld();
}

int buttonsHeld(WPARAM wParam) {
    return (wParam & MK_LBUTTON ? ButtonLeft : 0) | (wParam & MK_RBUTTON ? ButtonRight : 0) |
           (wParam & MK_MBUTTON ? ButtonMiddle : 0);
}

}  // namespace tk
