/*
 * Registers a window class for the given procedure with double-click messages and the standard
 * arrow cursor, and reports whether the class can be used.
 */
#include "toolkit/win32/WindowClass.h"

namespace tk {

bool registerWindowClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    windowClass.lpszClassName = name;
    // A second registration of the same name fails with ERROR_CLASS_ALREADY_EXISTS, and that case
    // also counts as success.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace tk
