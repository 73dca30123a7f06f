/*
 * Converts twips and points into pixels, and back, with integer rounding that matches MulDiv, so
 * both backends work out the same pixel figures. A control's rectangle rounds its edges. A
 * top-level window converts its position at the screen's resolution and its size at its own.
 */
#include "toolkit/Dpi.h"

#include <cmath>
#include <cstdint>

namespace tk {

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;  // as MulDiv: a caller with no resolution gets a figure no layout uses
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added before truncating, so halves round away from zero. At 96 dpi,
    // pixelsX(8) is (768 + 720) / 1440 = 1, while pixelsX(7) is (672 + 720) / 1440 = 0.
    const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

PixelRect Dpi::pixels(const Rect& twips) const {
    return {pixelsX(twips.left), pixelsY(twips.top), pixelsX(twips.left + twips.width),
            pixelsY(twips.top + twips.height)};
}

int Dpi::fontPixels(double points) const { return static_cast<int>(std::lround(points * y / 72.0)); }

Dpi dpiOf(const ScreenInfo& screen) {
    // Each axis falls back to 96 on its own when the reported figure is zero or negative.
    return {screen.dpiX > 0 ? screen.dpiX : 96, screen.dpiY > 0 ? screen.dpiY : 96};
}

Dpi screenDpi() { return dpiOf(services().screen()); }

PixelRect outerPixels(const Rect& twips, const Dpi& screen, const Dpi& own) {
    const int left = screen.pixelsX(twips.left), top = screen.pixelsY(twips.top);
    // The right and bottom edges are the screen-converted left and top plus a size converted at
    // the window's own resolution. So the pixel size never depends on the screen's figure.
    return {left, top, left + own.pixelsX(twips.width), top + own.pixelsY(twips.height)};
}

Rect outerTwips(const PixelRect& pixels, const Dpi& screen, const Dpi& own) {
    return {screen.twipsX(pixels.left), screen.twipsY(pixels.top), own.twipsX(pixels.width()),
            own.twipsY(pixels.height())};
}

}  // namespace tk
