#pragma once
// Registers one of our window classes: double-clicks on, the arrow cursor, no
// background brush (each window paints its own). Registering twice is fine.
#include <windows.h>

namespace tk {

bool registerWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure);

}  // namespace tk
