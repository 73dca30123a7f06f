/*
 * Runs the program's start-up. Main fills the command table, lets a later copy hand over, and then
 * runs main_routine. main_routine resets the process record, reads the settings file, builds and
 * places the planet and applies the settings to its controls. It then starts the timers, schedules
 * the hidden preferences window and enters the message loop unless one is already running.
 * reloadWidget calls main_routine again, so each of its steps runs a second time within the same
 * process.
 */
#include "lifecycle/Main.h"

#include "lifecycle/LaterCopy.h"
#include "lifecycle/Shutdown.h"
#include "menu/MainControls.h"
#include "menu/MenuForm.h"
#include "menu/TimerForm.h"
#include "placement/Placement.h"
#include "prefs/Preferences.h"
#include "settings/ProcessRecord.h"
#include "settings/ProgramCommands.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/WindowSystem.h"
#include "widget/ApplySettings.h"
#include "widget/WidgetObjects.h"

void Main() {
    fillProgramCommands();
    // This runs before the trapped start-up: when another copy holds the first place, this call
    // ends the process and nothing below it runs.
    handOverToRunningCopy();
    tk::trapped("Main", "Module modMain", [] { main_routine(); });
}

void fillProgramCommands() {
    ProgramCommands& commands = programCommands();
    commands.showMainMenu = showMainMenu;
    commands.closeWidget = Form_Unload;
    commands.reloadWidget = reloadWidget;
    commands.showPreferences = makeProgramPreferencesAvailable;
    commands.preferencesShowing = IsVisible;
    commands.setPreferencesLockBox = setPreferencesLockBox;
}

void main_routine() {
    tk::trapped("main_routine", "Module modMain", [] {
        const std::string commandLine = tk::services().commandLineArguments();
        initialiseGlobalVars();
        addImagesToImageList();
        WidgetSettings& s = settings();
        getToolSettingsFile(s);
        readSettingsFile(s, s.settingsSection, s.settingsFile);
        createFormOnCurrentDisplay();
        makeVisibleFormElements();
        determineScreenDimensions();
        adjustMainControls();
        mainScreen();
        handleUnhideMode(commandLine);
        // firstTimeRun is read here before checkFirstTime rewrites it to "false" in the record and
        // the file, so the preferences open on the first run only.
        if (s.firstTimeRun == "true") makeProgramPreferencesAvailable();
        checkFirstTime();
        configureTimers();
        // The planet goes on screen before the hidden preferences window is built.
        if (tk::WidgetForm* planet = objects().widgetHost.planetForm.get()) planet->paintPending();
        // This is only scheduled, after the planet is on screen; the benchmark's own timer waits
        // for the loop before it loads the window itself.
        tk::windows().afterPresented(loadPreferencesHidden);
        // A reload starts from inside an event, while the first loop still runs.
        if (!tk::services().isLoopRunning()) tk::services().runMessageLoop();
    });
}

void initialiseGlobalVars() {
    tk::trapped("initialiseGlobalVars", "Module modMain", [] {
        ProcessRecord& record = state();
        // A default-built record replaces the settings, so nothing read before a reload carries
        // over except the four values copied below.
        WidgetSettings fresh;
        // planetSelection, unhide and the preferences position survive a reload.
        fresh.planetSelection = record.settings.planetSelection;
        fresh.unhide = record.settings.unhide;
        fresh.formXPos = record.settings.formXPos;
        fresh.formYPos = record.settings.formYPos;
        record.settings = fresh;
        record.lastButtonFaceColour = 0;
        record.screen = ScreenValues{};
        record.minutesToHide = 0;
        record.revealTicks = 0;
    });
}

void handleUnhideMode(const std::string& commandLine) {
    // Only the exact argument "unhide" acts. The request is stored in the file, and Form_Unload
    // then unloads everything and ends this process.
    if (commandLine != "unhide") return;
    tk::ResumeNext next{"handleUnhideMode", "Module modMain"};
    next([] { settings().unhide = "true"; });
    next([] { putSetting(settings(), "unhide", settings().unhide); });
    next([] { Form_Unload(); });
}

void checkFirstTime() {
    tk::trapped("checkFirstTime", "Module modMain", [] {
        if (settings().firstTimeRun != "true") return;
        settings().firstTimeRun = "false";
        putSetting(settings(), "firstTimeRun", settings().firstTimeRun);
    });
}
