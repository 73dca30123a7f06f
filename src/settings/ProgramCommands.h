#pragma once
// The program's commands that lower folders start but higher ones carry out:
// the planet opening the menu, the menu closing or reloading the program, the
// lock command ticking the preferences box. The top layer fills the table at
// start-up, so every folder includes only folders below it.
#include <functional>

struct ProgramCommands {
    std::function<void()> showMainMenu;             // a right-click on the planet
    std::function<void()> closeWidget;              // stores the planet's place and ends the program
    std::function<void()> reloadWidget;             // everything unloaded and started again
    std::function<void()> showPreferences;          // "Widget Preferences"
    std::function<bool()> preferencesShowing;       // loaded, in the normal state and visible
    std::function<void(bool)> setPreferencesLockBox;  // as a click on the box would
};

ProgramCommands& programCommands();
