#pragma once
// Creating the widget windows on the desktop, restoring their place, measuring
// the screen and keeping the planet on it in landscape and portrait.
#include <string>
#include <vector>

#include "toolkit/Services.h"

void createFormOnCurrentDisplay();
void makeVisibleFormElements();
void determineScreenDimensions();
void mainScreen();
float fTwipsPerPixelX();
float fTwipsPerPixelY();

// The pure rules, for one screen and one window position. The primary
// screen's size decides the orientation; the window is kept on the monitor that
// holds it, or the nearest one when that monitor is gone.
struct PlacementInput {
    int screenWidth = 0, screenHeight = 0;
    double left = 0, top = 0;
    std::string widgetLandscape, widgetPortrait, landscapeHoffset, landscapeYoffset, portraitHoffset,
        portraitYoffset, aspectHidden;
    std::vector<tk::MonitorRect> monitors;  // empty: the primary screen alone, at (0, 0)
};
struct PlacementResult {
    std::string aspectRatio;
    double left = 0, top = 0;
    bool hide = false;  // the planet's opacity goes to 0
};
PlacementResult placeForScreen(const PlacementInput& in);
// The monitor that holds the point, else the one nearest to it.
tk::MonitorRect monitorHolding(const std::vector<tk::MonitorRect>& monitors, double x, double y);

// A window's rectangle, in the monitors' unit.
struct WindowRect {
    double left = 0, top = 0, width = 0, height = 0;
};
// The window moved as little as puts it whole on the work area of the monitor
// that holds its centre, or the nearest one; a window larger than that area
// keeps its top-left corner there, so its title bar can be reached. No
// monitors: the window stays.
WindowRect placeOnNearestWorkArea(const std::vector<tk::MonitorRect>& monitors, WindowRect window);

// Twips per pixel for a dots-per-inch figure (1440 / dpi).
float twipsPerPixelForDpi(int dotsPerInch);
