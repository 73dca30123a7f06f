/*
 * Keeps the widget in step with its environment through three timers on one hidden form, each
 * built with its interval in milliseconds and its handler. configureTimers starts the rotation and
 * settings timers. The rotation handler reads the screen size into the shared state and re-runs
 * placement only when the size has changed. The settings handler polls the settings file for an
 * "unhide" request, reveals the widget and then clears the request.
 */
#include "menu/TimerForm.h"

#include "menu/HideLock.h"
#include "placement/Placement.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

// Each timer is given this form as owner. The timers are built in the order the class declares
// them.
TimerForm::TimerForm()
    : rotationTimer(*this, 2500, rotationTimer_Timer),
      settingsTimer(*this, 6000, settingsTimer_Timer),
      revealWidgetTimer(*this, 5000, revealWidgetTimer_Timer) {}

tk::FormSlot<TimerForm>& frmTimerSlot() {
    static tk::FormSlot<TimerForm> slot;
    return slot;
}

void configureTimers() {
    tk::ResumeNext next{"configureTimers", "Module modMain"};
    // Each enable is a separate step of next, so the settings timer is still attempted when the
    // rotation timer's step fails.
    next([] { frmTimer().rotationTimer.setEnabled(true); });
    next([] { frmTimer().settingsTimer.setEnabled(true); });
}

void rotationTimer_Timer() {
    tk::ResumeNext next{"rotationTimer_Timer", "Form frmTimer"};
    ScreenValues& screen = state().screen;
    next([&] { screen.screenHeightPixels = tk::services().screen().heightPixels; });
    next([&] { screen.screenWidthPixels = tk::services().screen().widthPixels; });
    // The early return keeps mainScreen to real changes, such as a turn from 1920x1080 to
    // 1080x1920.
    if (screen.screenHeightPixels == screen.oldScreenHeightPixels &&
        screen.screenWidthPixels == screen.oldScreenWidthPixels)
        return;
    next([] { mainScreen(); });
    // The old size is stored only after mainScreen has run, so each change is acted on once.
    next([&] {
        screen.oldScreenHeightPixels = screen.screenHeightPixels;
        screen.oldScreenWidthPixels = screen.screenWidthPixels;
    });
}

void settingsTimer_Timer() {
    tk::ResumeNext next{"settingsTimer_Timer", "Form frmTimer"};
    WidgetSettings& s = settings();
    next([&] { s.unhide = fGetINISetting(s.settingsSection, "unhide", s.settingsFile); });
    // Only the exact text "true" counts as a request.
    if (s.unhide != "true") return;
    next([] { revealFromOutside(); });
    // Writing no value for the key clears the request, so the next tick does not reveal the widget
    // again.
    next([&] { sPutINISetting(s.settingsSection, "unhide", std::nullopt, s.settingsFile); });
}
