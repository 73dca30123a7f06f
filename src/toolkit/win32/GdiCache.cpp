/*
 * Hands out cached GDI fonts and brushes. A font is matched by face, weight, italics and the pixel
 * height its size gives at the requested resolution. A brush is matched by colour, and system
 * colours use the system's own brushes. Handles made here stay valid until the cache is destroyed,
 * so callers never delete them.
 */
#include "toolkit/win32/GdiCache.h"

#include "toolkit/Dpi.h"
#include "toolkit/win32/WideText.h"

namespace tk {

namespace {
// Sizes that come out at one pixel height are one font: a window scaled
// step by step asks for many sizes but meets few heights.
LONG pixelHeight(const Font& font, int dotsPerInch) {
    return -Dpi{dotsPerInch, dotsPerInch}.fontPixels(font.size);
}
bool sameFace(const Font& a, const Font& b) { return a.name == b.name && a.bold == b.bold && a.italic == b.italic; }
}  // namespace

int systemColourIndex(SystemColour colour) {
    switch (colour) {
    case SystemColour::Window: return COLOR_WINDOW;
    case SystemColour::WindowFrame: return COLOR_WINDOWFRAME;
    case SystemColour::WindowText: return COLOR_WINDOWTEXT;
    case SystemColour::Highlight: return COLOR_HIGHLIGHT;
    case SystemColour::HighlightText: return COLOR_HIGHLIGHTTEXT;
    case SystemColour::ButtonFace: return COLOR_BTNFACE;
    case SystemColour::ButtonText: return COLOR_BTNTEXT;
    case SystemColour::GreyText: return COLOR_GRAYTEXT;
    }
    // Reached only for a value outside the listed enumerators; it falls back to button text.
    return COLOR_BTNTEXT;
}

GdiCache::~GdiCache() {
    for (const FontEntry& entry : fonts_) DeleteObject(entry.handle);
    for (const auto& [colour, brush] : brushes_) DeleteObject(brush);
}

HFONT GdiCache::font(const Font& font, int dotsPerInch) {
    const LONG height = pixelHeight(font, dotsPerInch);
    // A hit returns the handle made earlier, shared by every caller asking for the same face and
    // height.
    for (const FontEntry& entry : fonts_)
        if (entry.height == height && sameFace(entry.font, font)) return entry.handle;
    LOGFONTW description{};
    description.lfHeight = height;
    description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    description.lfItalic = font.italic;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = CLEARTYPE_QUALITY;
    const std::wstring face = toWide(font.name);
    lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
    HFONT handle = CreateFontIndirectW(&description);
    // A failed creation falls back to the stock GUI font, which is not stored, so the next request
    // tries to create the font again.
    if (!handle) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.push_back({font, height, handle});
    return handle;
}

HBRUSH GdiCache::brush(Colour colour) {
    // The system's brush follows the system's colour, and is never deleted.
    if (isSystemColour(colour)) return GetSysColorBrush(systemColourIndex(systemColourOf(colour)));
    // operator[] inserts a null entry for a new colour, which the next line fills. If
    // CreateSolidBrush fails, the null stays and creation is retried on the next call.
    HBRUSH& brush = brushes_[colour];
    if (!brush) brush = CreateSolidBrush(colour);
    return brush;
}

}  // namespace tk
