#pragma once
// Each panel builds its rows inside its inner frame and wires its handlers.
#include <functional>
#include <initializer_list>

#include "prefs/PanelRows.h"

class planetPrefs;
namespace tk {
class Frame;
}

void buildGeneralPanel(planetPrefs& prefs, tk::Frame& inner);
void buildConfigPanel(planetPrefs& prefs, tk::Frame& inner);
void buildFontsPanel(planetPrefs& prefs, tk::Frame& inner);
void buildSoundsPanel(planetPrefs& prefs, tk::Frame& inner);
void buildPositionPanel(planetPrefs& prefs, tk::Frame& inner);
void buildDevelopmentPanel(planetPrefs& prefs, tk::Frame& inner);
void buildWindowPanel(planetPrefs& prefs, tk::Frame& inner);
void buildAboutPanel(planetPrefs& prefs, tk::Frame& inner);

// The columns of an ordinary panel: labels, then controls up to the frame's edge.
Columns panelColumns();

// Sets the change handler of a check box, list, text box or slider.
void onChange(planetPrefs& prefs, const char* name, std::function<void()> handler);
// Controls whose change only enables Save.
void enableSaveOn(planetPrefs& prefs, std::initializer_list<const char*> names);
// A handler that reports its errors under its own name and leaves.
std::function<void()> reportingHandler(const char* procedure, std::function<void()> body);
// "1" when checked, else "0".
const char* checkText(bool checked);
