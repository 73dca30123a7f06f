// Times opening the preferences window in the real program under the Win32
// backend: from the "Widget Preferences" command to the window's first
// complete paint (every control created and drawn, the tab pictures decoded).
// The window is closed between openings, so each one loads it afresh. Run
// beside the program's pictures with a settings file that skips the first-run
// window (tests/wine/reload-loop.sh lays both out); prints one line of figures.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "lifecycle/Main.h"
#include "lifecycle/Shutdown.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

namespace {

constexpr int kOpenings = 25;

// The preferences window while it is shown, else null.
HWND preferencesWindow() {
    const planetPrefs* prefs = loadedPreferencesWindow();
    return prefs && IsVisible() ? reinterpret_cast<HWND>(prefs->handle()) : nullptr;
}

double nowMs() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::vector<double> times;

VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    if (!tk::services().isLoopRunning()) return;
    if (HWND window = preferencesWindow()) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        return;
    }
    if (static_cast<int>(times.size()) == kOpenings) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
        return;
    }
    const double start = nowMs();
    makeProgramPreferencesAvailable();
    // The first complete paint: the window and every child drawn now.
    if (HWND window = preferencesWindow()) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        times.push_back(nowMs() - start);
    }
}

}  // namespace

int wmain() {
    tk::Win32Services services;
    tk::Win32Windows windows;
    SetTimer(nullptr, 0, 30, drive);
    Main();
    unloadAllForms(false);
    tk::releaseRetired();
    if (times.empty()) {
        std::printf("prefs_open: the window never opened\n0 passed, 1 failed\n");
        return 1;
    }
    // The first opening also warms the caches; the rest are what a user waits.
    std::vector<double> warm(times.begin() + 1, times.end());
    std::sort(warm.begin(), warm.end());
    std::printf("preferences window, command to first complete paint: first %.1f ms, then min %.1f / median %.1f ms"
                " over %zu openings\n",
                times.front(), warm.front(), warm[warm.size() / 2], warm.size());
    std::printf("1 passed, 0 failed\n");
    return 0;
}
