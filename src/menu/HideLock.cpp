#include "menu/HideLock.h"

#include "lifecycle/ProcessRecord.h"
#include "menu/MenuForm.h"
#include "platform/FileHelpers.h"
#include "prefs/Preferences.h"
#include "settings/TimerForm.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
constexpr const char* menuLabel = "Form menuForm";
}

void playInterfaceSound(const char* fileName) {
    if (settings().enableSounds != "1") return;
    const std::string path = tk::services().programFolder() + "\\resources\\sounds\\" + fileName;
    if (fFExists(path)) tk::services().playSound(path);
}

void setHidingTime() {
    static const char* const choices[] = {"0", "1", "2", "3", "4", "5"};
    static const int minutes[] = {1, 5, 10, 20, 30, 60};
    tk::ResumeNext("setHidingTime", "Module modMain")([] {
        for (int i = 0; i < 6; ++i)
            if (settings().hidingTime == choices[i]) state().minutesToHide = minutes[i];
    });
}

void mnuHideWidget_Click() {
    tk::trapped("mnuHideWidget_Click", menuLabel, [] {
        planetWidget().Hidden(true);
        // Every hide lasts its full time, whatever an earlier hide left counted.
        state().revealTicks = 0;
        frmTimer().revealWidgetTimer.setEnabled(true);
        settings().widgetHidden = "1";
        putSetting(settings(), "widgetHidden", settings().widgetHidden);
    });
}

void revealWidgetTimer_Timer() {
    tk::ResumeNext next{"revealWidgetTimer_Timer", "Form frmTimer"};
    ProcessRecord& record = state();
    next([&] { ++record.revealTicks; });
    if (record.revealTicks < record.minutesToHide * 12) return;
    next([&] { record.revealTicks = 0; });
    next([] { planetWidget().Hidden(false); });
    next([] { frmTimer().revealWidgetTimer.setEnabled(false); });
    next([] {
        settings().widgetHidden = "0";
        putSetting(settings(), "widgetHidden", settings().widgetHidden);
    });
}

void revealFromOutside() {
    planetWidget().Hidden(false);
    // The count of this hide is over: no later tick may reveal again or carry it on.
    frmTimer().revealWidgetTimer.setEnabled(false);
    state().revealTicks = 0;
    if (settings().widgetHidden != "1") return;
    settings().widgetHidden = "0";
    putSetting(settings(), "widgetHidden", settings().widgetHidden);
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
            setPreferencesLockBox(true);
        } else {
            item.checked = false;
            s.preventDragging = "0";
            planetWidget().Locked(false);
            setPreferencesLockBox(false);
        }
        putSetting(s, "preventDragging", s.preventDragging);
    });
}

void mnuSwitchOff_Click() {
    tk::trapped("mnuSwitchOff_Click", menuLabel, [] {
        menuForm().item("mnuSwitchOff").checked = true;
        menuForm().item("mnuTurnFunctionsOn").checked = false;
        settings().gaugeFunctions = "0";
        putSetting(settings(), "gaugeFunctions", settings().gaugeFunctions);
    });
}

void mnuTurnFunctionsOn_Click() {
    tk::trapped("mnuTurnFunctionsOn_Click", menuLabel, [] {
        playInterfaceSound("ting.wav");
        menuForm().item("mnuSwitchOff").checked = false;
        menuForm().item("mnuTurnFunctionsOn").checked = true;
        settings().gaugeFunctions = "1";
        putSetting(settings(), "gaugeFunctions", settings().gaugeFunctions);
    });
}
