// Runs the real start-up, then reloads the widget 100 times from inside the
// message loop, as the menu's reload does, and checks that nothing builds up:
// GDI and USER objects, kernel handles, the windows of this thread and private
// memory after 100 reloads against the figures after 10. One line per check,
// then a summary; the exit status is non-zero when any check fails.
//
// It needs its pictures beside it and a settings file that skips the first-run
// window (reload-loop.sh lays both out). A message box would block the loop:
// one that appears is reported as a failure and dismissed.
#include "Checks.h"
#include "ResourceCounts.h"
#include "lifecycle/Main.h"
#include "lifecycle/Shutdown.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"
#include "widget/WidgetObjects.h"

namespace {

constexpr int kWarmReloads = 10, kReloads = 100;

using checks::check;

struct Sample {
    counts::Resources resources;
    bool planetShown = false;
    HWND planetWindow = nullptr;
};

Sample sample() {
    Sample s;
    s.resources = counts::measure();
    const tk::WidgetForm* planet = objects().widgetHost.planetForm.get();
    HWND window = planet ? reinterpret_cast<HWND>(planet->handle()) : nullptr;
    s.planetShown = planet && planet->visible() && window && IsWindowVisible(window);
    s.planetWindow = window;
    return s;
}

// ---------------------------------------------------------------- the driver

int reloads = 0;
bool reloading = false;
Sample warm, last;
counts::BoxWatch boxes;

// A thread timer: WM_TIMER comes only when no other message waits, so each
// tick finds the previous reload painted and its old forms released. Modal
// loops (a message box) dispatch it too, which is how a box is caught.
VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    // Not while a box is up, nor inside a reload or a start-up still running.
    if (counts::dismissMessageBoxes(boxes) || reloading || !tk::services().isLoopRunning()) return;
    if (reloads == kWarmReloads) warm = sample();
    if (reloads == kReloads) {
        last = sample();
        KillTimer(nullptr, id);
        PostQuitMessage(0);
        return;
    }
    reloading = true;
    reloadWidget();
    ++reloads;
    reloading = false;
}

}  // namespace

int wmain() {
    tk::Win32Services services;  // first, as the product does
    tk::Win32Windows windows;
    SetTimer(nullptr, 0, 20, drive);
    Main();  // returns when the driver ends the message loop

    check("start-up and 100 reloads run to the end", reloads == kReloads, std::to_string(reloads) + " reloads");
    check("no message box appears", boxes.seen == 0,
          boxes.seen == 0 ? "" : std::to_string(boxes.seen) + " boxes, the first: " + boxes.first);
    counts::print("10 reloads", warm.resources);
    counts::print("100 reloads", last.resources);
    check("the planet is shown after the reloads", warm.planetShown && last.planetShown);
    check("each reload builds the planet window anew", warm.planetWindow != last.planetWindow);
    counts::checkFlat("100 reloads", warm.resources, last.resources);

    // Everything goes before the backends it needs.
    unloadAllForms(false);
    tk::releaseRetired();
    return checks::summary();
}
