#pragma once
// The eight tabs: button frame, pictures, caption, content frame and its fixed
// height, in the left-to-right order of the buttons.
#include <span>

struct TabSpec {
    const char* name;            // as stored in lastSelectedTab
    const char* buttonFrame;     // fraGeneralButton
    const char* normalPicture;   // imgGeneral
    const char* pressedPicture;  // imgGeneralClicked
    const char* buttonCaption;
    const char* contentFrame;    // fraGeneral
    const char* contentCaption;
    const char* innerFrame;      // holds the tab's controls
    int buttonLeft, buttonWidth;
    int contentHeight;           // while corner resizing is off
    const char* picturePrefix;   // file prefix of its pictures, e.g. "general-icon-"
};

std::span<const TabSpec> prefsTabs();
const TabSpec* findTab(const char* name);

// Window geometry, in twips.
namespace prefsGeometry {
inline constexpr int gutter = 240;
inline constexpr int buttonFrameHeight = 1140;
inline constexpr int pictureSide = 600;
inline constexpr int contentTop = 1150;
inline constexpr int contentWidth = 8430;  // right edge of the button row less the gutter
inline constexpr int innerLeft = 120, innerTop = 300, innerMargin = 120;  // inner frame inside a group box
inline constexpr int designWidth = 9090, designHeight = 11055;
inline constexpr int bottomButtonWidth = 1320, bottomButtonHeight = 360;
inline int innerWidth() { return contentWidth - innerLeft - innerMargin; }
inline int innerHeight(int contentHeight) { return contentHeight - innerTop - innerMargin; }
}  // namespace prefsGeometry
