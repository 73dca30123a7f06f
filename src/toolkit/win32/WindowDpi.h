#pragma once
// Per-monitor resolution where Windows has it (10 1607 and later), the
// system's resolution elsewhere; every call is looked up at run time so the
// program still starts on the oldest versions. And the program's own icon at
// the size a window of some resolution shows it.
#include <windows.h>

#include "toolkit/Dpi.h"

namespace tk {

// Each window at the resolution of its monitor, or the whole process at the
// system's. The manifest says the same; this covers programs without one.
void makeProcessDpiAware();

// The resolution a window is shown at; the fallback where Windows cannot say.
Dpi windowDpi(HWND window, const Dpi& fallback);

// The outer rectangle of a client rectangle of (0, 0, 0, 0): borders and title
// bar, in pixels at the resolution.
RECT frameAtDpi(DWORD style, DWORD exStyle, const Dpi& dpi);

// The program's first icon resource at the title-bar (small) or Alt+Tab (big)
// size for the resolution; null when the program has none. Kept for the life
// of the process, one handle per size.
HICON programIcon(bool small, const Dpi& dpi);

}  // namespace tk
