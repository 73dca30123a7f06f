// The automatic theme's tick in the real program under the Win32 backend: a
// tick that finds the system's button face unchanged (what runs every ten
// seconds while the window is loaded) beside a full re-skin of the window, for
// scale. Run beside the program's pictures with a settings file that skips
// the first-run window, as prefs_open_bench is; prints one line of figures.
#include <windows.h>

#include <cstdio>

#include "lifecycle/Main.h"
#include "lifecycle/Shutdown.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

namespace {

constexpr int kIdleTicks = 1000000, kReskins = 50;

double nowMs() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double idleTickNs = -1, reskinMs = -1;

VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    if (!tk::services().isLoopRunning()) return;
    KillTimer(nullptr, id);
    loadPreferencesHidden();
    if (planetPrefs* prefs = loadedPreferencesWindow()) {
        // Automatic mode as its menu item leaves it, without the message.
        prefs->setThemeColour();
        prefs->themeTimer.setEnabled(true);
        double start = nowMs();
        for (int i = 0; i < kIdleTicks; ++i) prefs->themeTimer.tick();
        idleTickNs = (nowMs() - start) * 1e6 / kIdleTicks;
        start = nowMs();
        for (int i = 0; i < kReskins; ++i) prefs->setThemeShade(i % 2 ? 212 : 240, i % 2 ? 208 : 240, i % 2 ? 199 : 240);
        reskinMs = (nowMs() - start) / kReskins;
    }
    PostQuitMessage(0);
}

}  // namespace

int wmain() {
    tk::Win32Services services;
    tk::Win32Windows windows;
    SetTimer(nullptr, 0, 30, drive);
    Main();
    unloadAllForms(false);
    tk::releaseRetired();
    if (idleTickNs < 0) {
        std::printf("theme_tick: the preferences window never loaded\n0 passed, 1 failed\n");
        return 1;
    }
    std::printf("theme tick finding no change: %.1f ns (%d ticks); a re-skin of the window, for scale: %.2f ms\n",
                idleTickNs, kIdleTicks, reskinMs);
    std::printf("1 passed, 0 failed\n");
    return 0;
}
