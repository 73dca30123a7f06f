/*
 * Closes or reloads the widget. Form_Unload stores the planet's position, then unloads every form
 * and ends the process. reloadWidget unloads without ending the process and runs the start-up
 * again. Each step is handed to a ResumeNext runner, which traps the steps one by one.
 */
#include "lifecycle/Shutdown.h"

#include "help/Help.h"
#include "lifecycle/Main.h"
#include "menu/MenuForm.h"
#include "menu/TimerForm.h"
#include "prefs/Preferences.h"
#include "toolkit/Errors.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "widget/WidgetObjects.h"

void Form_Unload() {
    tk::ResumeNext next{"Form_Unload", "Class Module cfMain"};
    storePlanetPosition(next);
    next([] { unloadAllForms(true); });
}

void unloadAllForms(bool endProcess) {
    tk::trapped("unloadAllForms", "Module Module1", [&] {
        WidgetObjects& o = objects();
        cfMain& host = o.widgetHost;
        // Widgets come off their forms and the object pointers are cleared before any form
        // unloads.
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

        // A reload and the benchmark pass false here, so the process goes on and releaseRetired
        // can free the forms afterwards.
        if (endProcess) tk::services().endProcess();
    });
}

void reloadWidget() {
    tk::ResumeNext next{"reloadWidget", "Module Module1"};
    next([] { unloadAllForms(false); });
    next([] { main_routine(); });
}
