#pragma once
// The fonts and brushes of one form's controls: one GDI object per distinct
// font or colour, made on first use and deleted with the cache.
#include <windows.h>

#include <map>
#include <vector>

#include "toolkit/Controls.h"

namespace tk {

// The system's number for one of its colours.
int systemColourIndex(SystemColour colour);

// The colour GDI draws: a system colour as the system has it now.
inline COLORREF nativeColour(Colour colour) {
    return isSystemColour(colour) ? GetSysColor(systemColourIndex(systemColourOf(colour))) : colour;
}

class GdiCache {
public:
    GdiCache() = default;
    ~GdiCache();
    GdiCache(const GdiCache&) = delete;
    GdiCache& operator=(const GdiCache&) = delete;

    // The font at dotsPerInch; its colour is the caller's business.
    HFONT font(const Font& font, int dotsPerInch);
    HBRUSH brush(Colour colour);

private:
    struct FontEntry {
        Font font;
        LONG height;  // pixels, negative: the character height
        HFONT handle;
    };
    std::vector<FontEntry> fonts_;
    std::map<Colour, HBRUSH> brushes_;
};

}  // namespace tk
