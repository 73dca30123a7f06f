#pragma once
// Resolutions and the one set of rules that turns twips and points into
// pixels. Both backends use these, so what a test measures on the headless
// side is what the window system is given.
#include "toolkit/Controls.h"

namespace tk {

// A rectangle in pixels, by its edges.
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const PixelRect&) const = default;
};

// a * b / c rounded to the nearest, halves away from zero, as Windows' MulDiv.
int mulDiv(int a, int b, int c);

// Dots per inch along each axis: 96 at 100 % scaling, 192 at 200 %.
struct Dpi {
    int x = 96, y = 96;
    bool operator==(const Dpi&) const = default;

    int pixelsX(int twips) const { return mulDiv(twips, x, 1440); }
    int pixelsY(int twips) const { return mulDiv(twips, y, 1440); }
    int twipsX(int pixels) const { return mulDiv(pixels, 1440, x); }
    int twipsY(int pixels) const { return mulDiv(pixels, 1440, y); }
    // A control's rectangle: edges are rounded, not sizes, so neighbours stay
    // flush at any resolution.
    PixelRect pixels(const Rect& twips) const;
    // The character height of a font of this many points (a Windows font's
    // negative height).
    int fontPixels(double points) const;
};

// The screen's resolution, or 96 where the window system could not say.
Dpi dpiOf(const ScreenInfo& screen);
// That of the screen the services report.
Dpi screenDpi();

// A top-level window's outer rectangle. Its place converts at the screen's
// resolution, which is one for the whole desktop, so a position means the same
// point on every monitor; its size at the resolution of the monitor it is on.
PixelRect outerPixels(const Rect& twips, const Dpi& screen, const Dpi& own);
Rect outerTwips(const PixelRect& pixels, const Dpi& screen, const Dpi& own);

}  // namespace tk
