// The product's entry point: install the Win32 backends, then run the system.
#include <windows.h>

#include "lifecycle/Main.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    tk::Win32Services services;  // first: it makes the process DPI-aware before any window exists
    tk::Win32Windows windows;
    Main();
    return 0;
}
