#pragma once
// The widget form host: owns the planet and about windows, and handles the
// user's direct actions on the planet window (drag, double-click, keys, release).
#include <memory>
#include <string>

#include "toolkit/Errors.h"
#include "toolkit/WidgetForm.h"

class cwPlanet;
class cwAbout;

class cfMain {
public:
    std::unique_ptr<tk::WidgetForm> aboutForm;
    std::unique_ptr<tk::WidgetForm> planetForm;

    void InitAndShowAsFreeForm(int x, int y, int dx, int dy, const std::string& Caption);

    void planetForm_DblClick(tk::Modifiers keys = {});
    void planetForm_MouseMove(tk::MouseButtons Button, tk::Modifiers Shift, double x, double y);
    void planetForm_KeyDown(tk::Key KeyCode, tk::Modifiers Shift);
    void planetForm_MouseUp(tk::MouseButton Button, tk::Modifiers Shift, double x, double y);

    float grabPointX = 0, grabPointY = 0;
};

// Stores the planet window's place in the settings, each step going on after an error.
void storePlanetPosition(tk::ResumeNext& next);

// Key handling of the planet window: F5 reloads.
void getkeypress(tk::Key KeyCode, tk::Modifiers Shift);

// Splits a command line into the program (first token, quoted or not) and the rest.
struct CommandLineParts {
    std::string program, parameters;
};
CommandLineParts splitCommandLine(const std::string& command);
