#pragma once
// Creating the widget windows on the desktop, restoring their place, measuring
// the screen and keeping the planet on it in landscape and portrait.
#include <string>

void createFormOnCurrentDisplay();
void makeVisibleFormElements();
void determineScreenDimensions();
void mainScreen();
float fTwipsPerPixelX();
float fTwipsPerPixelY();

// The pure rules, for one screen and one window position.
struct PlacementInput {
    int screenWidth = 0, screenHeight = 0;
    double left = 0, top = 0;
    std::string widgetLandscape, widgetPortrait, landscapeHoffset, landscapeYoffset, portraitHoffset,
        portraitYoffset, aspectHidden;
};
struct PlacementResult {
    std::string aspectRatio;
    double left = 0, top = 0;
    bool hide = false;  // the planet's opacity goes to 0
};
PlacementResult placeForScreen(const PlacementInput& in);

// Twips per pixel for a dots-per-inch figure (1440 / dpi).
float twipsPerPixelForDpi(int dotsPerInch);
