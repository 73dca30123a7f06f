#pragma once
// The arithmetic of corner resizing: the window's width follows its height at
// the designed aspect ratio, the tab pictures step up with the width, and a
// window that is not resized by its corner keeps its designed width.
#include "toolkit/Controls.h"

namespace prefsResize {

inline constexpr int designWidth = 9090;    // outer width, twips
inline constexpr int designHeight = 11055;  // with the width, the aspect ratio kept while resizing
inline constexpr int widthFloor = 9085;     // 9085 to 9090 is left alone while resizing is off

// The width that keeps the designed aspect ratio at this outer height.
int widthForHeight(int height);
// The width a window that is not resized by its corner is pinned to.
int pinnedWidth(int width);
// The size step of the tab pictures for an outer window width.
int iconResolutionForWidth(int width);

// A control's geometry and font size as captured when resizing began.
struct SavedGeometry {
    float left = 0, top = 0, width = 0, height = 0, fontSize = 0;
};

// Whether a control of this kind carries a font that scales with the window.
bool scalesFont(tk::ControlKind kind);
// A control's rectangle at these ratios of the captured inner size: a
// drop-down list keeps its height, a picture stays square.
tk::Rect scaledRect(tk::ControlKind kind, const SavedGeometry& saved, float horizontal, float vertical,
                    int currentHeight);

}  // namespace prefsResize
