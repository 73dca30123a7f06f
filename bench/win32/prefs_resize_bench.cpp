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
constexpr int kRepaints = 20;
double repaintMs = 0, repaintCpuMs = 0;
constexpr double kFrameMs = 1000.0 / 60;

// The program's own processor time (its threads, not the window system's).
double cpuMs() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

double nowMs() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::vector<double> steps, sizings;
double cpuTotal = 0, cpuSizing = 0;
int pictureSteps = 0;
int warmUp = 10;

// The corner dragged down and back up 12 pixels at a time, between outer
// heights (at 96 dpi) whose widths fall at pictures 600 and 834; the pointer
// moves both edges, the window corrects the width.
constexpr int kLowest = 737, kHighest = 1000, kStride = 12;
int nextHeight(size_t step) {
    const int span = (kHighest - kLowest) / kStride;
    const int at = static_cast<int>(step % (2 * span));
    return kLowest + kStride * (at <= span ? at : 2 * span - at);
}
std::vector<double> switching;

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
    const int height = nextHeight(steps.size());
    const int width = now.right - now.left + (height - (now.bottom - now.top));
    const int resolution = prefs->iconResolution;
    const double start = nowMs(), cpuStart = cpuMs();
    // As the system's sizing loop does: the window may correct the dragged
    // rectangle, which then becomes its size.
    RECT drag{now.left, now.top, now.left + width, now.top + height};
    SendMessageW(window, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&drag));
    SetWindowPos(window, nullptr, 0, 0, drag.right - drag.left, drag.bottom - drag.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window's own answer to the size (its corrected width) is posted to it.
    MSG message;
    while (PeekMessageW(&message, window, WM_APP, 0xBFFF, PM_REMOVE)) DispatchMessageW(&message);
    sizings.push_back(nowMs() - start);
    cpuSizing += cpuMs() - cpuStart;
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    GdiFlush();
    steps.push_back(nowMs() - start);
    cpuTotal += cpuMs() - cpuStart;
    if (loadedPreferencesWindow() && loadedPreferencesWindow()->iconResolution != resolution) {
        ++pictureSteps;
        switching.push_back(steps.back());
    }
    if (static_cast<int>(steps.size()) == kSteps) {
        // The floor of a step: painting the whole window once, with nothing changed.
        const double cpuStart = cpuMs(), start = nowMs();
        for (int i = 0; i < kRepaints; ++i) {
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
            GdiFlush();
        }
        repaintMs = (nowMs() - start) / kRepaints;
        repaintCpuMs = (cpuMs() - cpuStart) / kRepaints;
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
    std::sort(switching.begin(), switching.end());
    if (!switching.empty())
        std::printf("  steps that switched pictures: median %.1f ms, max %.1f ms\n", switching[switching.size() / 2],
                    switching.back());
    std::sort(sizings.begin(), sizings.end());
    std::printf("  of which sizing (controls moved and re-fonted, pictures loaded) median %.1f ms, painting %.1f ms\n",
                sizings[sizings.size() / 2], median - sizings[sizings.size() / 2]);
    const double count = static_cast<double>(steps.size());
    std::printf("  the program's own processor time: %.1f ms a step on average, %.1f of it sizing (the rest of the"
                " time is the window system's, and waiting on a busy machine)\n", cpuTotal / count, cpuSizing / count);
    std::printf("  for comparison, painting the whole window once with nothing changed: %.1f ms (%.1f ms of the"
                " program's processor time)\n", repaintMs, repaintCpuMs);
    std::printf("1 passed, 0 failed\n");
    return 0;
}
