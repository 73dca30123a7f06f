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

std::vector<double> times, loads, shows;
int settleTicks = 0;

VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    if (!tk::services().isLoopRunning()) return;
    if (HWND window = preferencesWindow()) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        settleTicks = 20;
        return;
    }
    // A user opens the window again long after it went: let the window system
    // finish with the last one (under Wine, the window manager's round trips).
    if (settleTicks > 0) {
        --settleTicks;
        return;
    }
    if (static_cast<int>(times.size()) == kOpenings) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
        return;
    }
    const double start = nowMs();
    // The same steps as the command, timed apart: the load, then the opening.
    loadPreferencesHidden();
    const double loaded = nowMs();
    makeProgramPreferencesAvailable();
    const double shown = nowMs();
    // The first complete paint: the window and every child drawn now.
    if (HWND window = preferencesWindow()) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
        times.push_back(nowMs() - start);
        loads.push_back(loaded - start);
        shows.push_back(shown - loaded);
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
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("  of which: load (controls made and filled, pictures read) median %.1f ms, showing %.1f ms,"
                " painting %.1f ms\n",
                median(loads), median(shows), median(times) - median(loads) - median(shows));
    std::printf("1 passed, 0 failed\n");
    return 0;
}
