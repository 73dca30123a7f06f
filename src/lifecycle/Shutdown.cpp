#include "lifecycle/Shutdown.h"

#include "help/Help.h"
#include "lifecycle/Main.h"
#include "lifecycle/ProcessRecord.h"
#include "menu/MenuForm.h"
#include "prefs/Preferences.h"
#include "settings/TimerForm.h"
#include "toolkit/Errors.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"
#include "widget/WidgetObjects.h"

void Form_Unload() {
    tk::ResumeNext next{"Form_Unload", "Class Module cfMain"};
    WidgetSettings& s = settings();
    next([&] { s.maximiseFormX = tk::numberTextSingle(planetForm().left()); });
    next([&] { s.maximiseFormY = tk::numberTextSingle(planetForm().top()); });
    next([&] { putSetting(s, "maximiseFormX", s.maximiseFormX); });
    next([&] { putSetting(s, "maximiseFormY", s.maximiseFormY); });
    next([] { unloadAllForms(true); });
}

void unloadAllForms(bool endProcess) {
    tk::trapped("unloadAllForms", "Module Module1", [&] {
        WidgetObjects& o = objects();
        cfMain& host = o.widgetHost;
        if (host.aboutForm) host.aboutForm->removeAllWidgets();
        if (host.planetForm) host.planetForm->removeAllWidgets();
        o.aboutWidget = nullptr;
        o.planetWidget = nullptr;

        unloadPreferences();
        unloadHelpForm();
        frmTimerSlot().unload();
        menuFormSlot().unload();
        if (host.aboutForm) host.aboutForm->unload();
        if (host.planetForm) host.planetForm->unload();
        // We may be inside a handler of one of these forms: let them go between events.
        tk::retire(std::move(host.aboutForm));
        tk::retire(std::move(host.planetForm));

        if (endProcess) tk::services().endProcess();
    });
}

void reloadWidget() {
    tk::ResumeNext next{"reloadWidget", "Module Module1"};
    next([] { unloadAllForms(false); });
    next([] { main_routine(); });
}
