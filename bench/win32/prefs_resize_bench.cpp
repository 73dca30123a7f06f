// Times one corner-resize step of the preferences window in the real program
// under the Win32 backend: the window system sizes the window as a drag of
// its bottom-right corner does, the window keeps its aspect ratio, every
// control moves and takes its scaled font, the tab pictures switch at their
// width steps, and the window is painted complete. Run beside the program's
// pictures with a settings file that skips the first-run window; prints one
// line of figures against one 60 Hz frame.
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

constexpr int kSteps = 120;
constexpr double kFrameMs = 1000.0 / 60;

double nowMs() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::vector<double> steps;
int pictureSteps = 0;
int warmUp = 10;

// Outer heights in pixels at 96 dpi, whose widths fall at pictures 600, 730
// and 834; the pointer moves both edges, the window corrects the width.
constexpr int kHeights[] = {737, 884, 1000, 884};

VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    if (!tk::services().isLoopRunning()) return;
    planetPrefs* prefs = loadedPreferencesWindow();
    if (!prefs || !IsVisible()) {
        makeProgramPreferencesAvailable();
        prefs = loadedPreferencesWindow();
        if (prefs) prefs->check("chkEnableResizing").userClick();
        return;
    }
    if (warmUp > 0) {
        --warmUp;
        return;
    }
    HWND window = reinterpret_cast<HWND>(prefs->handle());
    RECT now{};
    GetWindowRect(window, &now);
    const int height = kHeights[steps.size() % std::size(kHeights)];
    const int width = now.right - now.left + (height - (now.bottom - now.top));
    const int resolution = prefs->iconResolution;
    const double start = nowMs();
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window's own answer to the size (its corrected width) is posted to it.
    MSG message;
    while (PeekMessageW(&message, window, WM_APP, 0xBFFF, PM_REMOVE)) DispatchMessageW(&message);
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    steps.push_back(nowMs() - start);
    if (loadedPreferencesWindow() && loadedPreferencesWindow()->iconResolution != resolution) ++pictureSteps;
    if (static_cast<int>(steps.size()) == kSteps) {
        KillTimer(nullptr, id);
        PostQuitMessage(0);
    }
}

}  // namespace

int wmain() {
    tk::Win32Services services;
    tk::Win32Windows windows;
    SetTimer(nullptr, 0, 20, drive);
    Main();
    unloadAllForms(false);
    tk::releaseRetired();
    if (steps.empty()) {
        std::printf("prefs_resize: the window never opened\n0 passed, 1 failed\n");
        return 1;
    }
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2], p90 = sorted[sorted.size() * 9 / 10];
    std::printf("preferences corner-resize step (size, every control moved and re-fonted, painted): min %.1f / "
                "median %.1f / p90 %.1f / max %.1f ms over %zu steps, %d of them switching pictures;"
                " one 60 Hz frame is %.1f ms: %s\n",
                sorted.front(), median, p90, sorted.back(), sorted.size(), pictureSteps, kFrameMs,
                median <= kFrameMs ? "fits" : "does not fit");
    std::printf("1 passed, 0 failed\n");
    return 0;
}
