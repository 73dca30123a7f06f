#include "menu/HideLock.h"

#include "menu/MenuForm.h"
#include "menu/TimerForm.h"
#include "settings/ProcessRecord.h"
#include "settings/ProgramCommands.h"
#include "toolkit/Errors.h"
#include "widget/InterfaceSound.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
constexpr const char* menuLabel = "Form menuForm";
}

void setHidingTime() {
    static const char* const choices[] = {"0", "1", "2", "3", "4", "5"};
    static const int minutes[] = {1, 5, 10, 20, 30, 60};
    tk::ResumeNext("setHidingTime", "Module modMain")([] {
        for (int i = 0; i < 6; ++i)
            if (settings().hidingTime == choices[i]) state().minutesToHide = minutes[i];
    });
}

namespace {

// Ends a hide: the planet shows, and the count of the hide is over, so no
// later tick reveals again or carries it on. `run` runs each step: trapped
// one by one, or plainly, leaving errors to the caller.
template <class Run>
void endHide(Run&& run) {
    run([] { state().revealTicks = 0; });
    run([] { planetWidget().Hidden(false); });
    run([] { frmTimer().revealWidgetTimer.setEnabled(false); });
}

void storeShown() {
    settings().widgetHidden = "0";
    putSetting(settings(), "widgetHidden", settings().widgetHidden);
}

}  // namespace

void setWidgetHiding(bool hidden) {
    if (!hidden) {
        endHide([](auto step) { step(); });
        return;
    }
    // Every hide lasts its full time, whatever an earlier hide left counted;
    // a hide under way (the preferences filling their box as they load) keeps
    // its count.
    tk::Timer& reveal = frmTimer().revealWidgetTimer;
    if (!reveal.enabled()) state().revealTicks = 0;
    planetWidget().Hidden(true);
    reveal.setEnabled(true);
}

void mnuHideWidget_Click() {
    tk::trapped("mnuHideWidget_Click", menuLabel, [] {
        setWidgetHiding(true);
        settings().widgetHidden = "1";
        putSetting(settings(), "widgetHidden", settings().widgetHidden);
    });
}

void revealWidgetTimer_Timer() {
    tk::ResumeNext next{"revealWidgetTimer_Timer", "Form frmTimer"};
    ProcessRecord& record = state();
    next([&] { ++record.revealTicks; });
    if (record.revealTicks < record.minutesToHide * 12) return;
    endHide(next);
    next(storeShown);
}

void revealFromOutside() {
    setWidgetHiding(false);
    if (settings().widgetHidden == "1") storeShown();
}

void mnuLockWidget_Click() {
    tk::trapped("mnuLockWidget_Click_Error", menuLabel, [] {
        playInterfaceSound("lock.wav");
        WidgetSettings& s = settings();
        tk::MenuItem& item = menuForm().item("mnuLockWidget");
        if (s.preventDragging != "1") {
            item.checked = true;
            planetWidget().Locked(true);
            s.preventDragging = "1";
            programCommands().setPreferencesLockBox(true);
        } else {
            item.checked = false;
            s.preventDragging = "0";
            planetWidget().Locked(false);
            programCommands().setPreferencesLockBox(false);
        }
        putSetting(s, "preventDragging", s.preventDragging);
    });
}

void showGaugeFunctions(bool on) {
    menuForm().item("mnuSwitchOff").checked = !on;
    menuForm().item("mnuTurnFunctionsOn").checked = on;
}

void setGaugeFunctions(bool on) {
    showGaugeFunctions(on);
    settings().gaugeFunctions = on ? "1" : "0";
    putSetting(settings(), "gaugeFunctions", settings().gaugeFunctions);
}

void mnuSwitchOff_Click() {
    tk::trapped("mnuSwitchOff_Click", menuLabel, [] { setGaugeFunctions(false); });
}

void mnuTurnFunctionsOn_Click() {
    tk::trapped("mnuTurnFunctionsOn_Click", menuLabel, [] {
        playInterfaceSound("ting.wav");
        setGaugeFunctions(true);
    });
}
