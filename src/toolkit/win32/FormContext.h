#pragma once
// What a framed form's window and its control peers share: the window, the
// tooltip, the screen's resolution and the GDI objects. Control peers hold it
// by a shared pointer, so it lives as long as the last of them, whichever
// order they go in.
#include <windows.h>

#include <optional>

#include "toolkit/Form.h"
#include "toolkit/win32/GdiCache.h"

namespace tk {

// The group box a captioned frame draws, among the frame's own controls.
constexpr int kGroupBoxId = 99;

struct FormContext {
    Form* form = nullptr;  // null once the form detached: no input goes to it any more
    HWND window = nullptr;
    HWND tooltip = nullptr;
    Dpi dpi;  // the form's, mirrored: it outlives the form
    GdiCache gdi;
    int nextControlId = 100;  // clear of IDOK and IDCANCEL, which Enter and Escape send

    int pixelsX(int twips) const { return dpi.pixelsX(twips); }
    int pixelsY(int twips) const { return dpi.pixelsY(twips); }
    int twipsX(int pixels) const { return dpi.twipsX(pixels); }
    int twipsY(int pixels) const { return dpi.twipsY(pixels); }
};

// The colour a container shows behind its controls: its own, else the nearest
// enclosing frame's, else the form's; none means the system's face colour.
std::optional<Colour> backColourInside(const Control* container, const Form& form);

// Fills a window's client area with a colour, or the system's face colour.
void fillBackground(HWND window, HDC dc, const std::optional<Colour>& colour, GdiCache& gdi);

}  // namespace tk
