/*
 * Finds a container's background colour by walking out through enclosing frames, and paints a
 * window's client area with it or with the system face colour.
 */
#include "toolkit/win32/FormContext.h"

namespace tk {

std::optional<Colour> backColourInside(const Control* container, const Form& form) {
    for (const Control* frame = container; frame; frame = frame->container())
        if (frame->backColour()) return frame->backColour();
    return form.backColour();
}

void fillBackground(HWND window, HDC dc, const std::optional<Colour>& colour, GdiCache& gdi) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, colour ? gdi.brush(*colour) : GetSysColorBrush(COLOR_BTNFACE));
}

}  // namespace tk
