// Runs the real start-up, then opens the preferences window as the menu does
// and closes it with its close box, 100 times, and checks that nothing builds
// up: GDI and USER objects, kernel handles, this thread's windows and private
// memory after 100 cycles against the figures after 10. Laid out and run by
// reload-loop.sh, like the reload loop.
#include "Checks.h"
#include "ResourceCounts.h"
#include "lifecycle/Main.h"
#include "lifecycle/Shutdown.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

namespace {

constexpr int kWarmCycles = 10, kCycles = 100;

using checks::check;

// The preferences window while it is shown, else null.
HWND preferencesWindow() {
    const planetPrefs* prefs = loadedPreferencesWindow();
    return prefs && IsVisible() ? reinterpret_cast<HWND>(prefs->handle()) : nullptr;
}

int cycles = 0, opened = 0, closed = 0;
counts::Resources warm, last;
counts::BoxWatch boxes;

// One step per tick of a thread timer, so each step finds the last one
// painted and what it unloaded released.
VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    if (counts::dismissMessageBoxes(boxes) || !tk::services().isLoopRunning()) return;
    if (HWND window = preferencesWindow()) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        if (!preferencesWindow() && !IsWindowVisible(window)) ++closed;
        ++cycles;
        return;
    }
    if (cycles == kWarmCycles) warm = counts::measure();
    if (cycles == kCycles) {
        last = counts::measure();
        KillTimer(nullptr, id);
        PostQuitMessage(0);
        return;
    }
    makeProgramPreferencesAvailable();
    if (HWND window = preferencesWindow(); window && IsWindowVisible(window)) ++opened;
}

}  // namespace

int wmain() {
    tk::Win32Services services;  // first, as the product does
    tk::Win32Windows windows;
    SetTimer(nullptr, 0, 20, drive);
    Main();  // returns when the driver ends the message loop

    check("start-up and 100 open/close cycles run to the end", cycles == kCycles, std::to_string(cycles) + " cycles");
    check("each opening shows the window", opened == kCycles, std::to_string(opened) + " shown");
    check("each close box closes it", closed == kCycles, std::to_string(closed) + " closed");
    check("no message box appears", boxes.seen == 0,
          boxes.seen == 0 ? "" : std::to_string(boxes.seen) + " boxes, the first: " + boxes.first);
    counts::print("10 cycles", warm);
    counts::print("100 cycles", last);
    counts::checkFlat("100 cycles", warm, last);

    unloadAllForms(false);
    tk::releaseRetired();
    return checks::summary();
}
