#pragma once
#include <string>

// The measured screen, shared with the rest of the program.
struct ScreenValues {
    int screenTwipsPerPixelX = 0, screenTwipsPerPixelY = 0;
    int screenWidthPixels = 0, screenHeightPixels = 0;
    int screenWidthTwips = 0, screenHeightTwips = 0;
    int oldScreenWidthPixels = 0, oldScreenHeightPixels = 0;
    std::string aspectRatio;  // "landscape" or "portrait"
    bool hiddenByOrientation = false;  // `aspectHidden` took the planet's opacity to 0
};
