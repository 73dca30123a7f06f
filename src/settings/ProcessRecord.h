#pragma once
// All process-wide state in one record. Each field belongs to the subsystem that
// names it; initialiseGlobalVars resets the plain values at every start and reload.
#include <string>

#include "settings/ScreenValues.h"
#include "settings/WidgetSettings.h"

struct ProcessRecord {
    WidgetSettings settings;
    ScreenValues screen;
    int minutesToHide = 0;
    int revealTicks = 0;
    long lastButtonFaceColour = 0;
};

ProcessRecord& state();
inline WidgetSettings& settings() { return state().settings; }
