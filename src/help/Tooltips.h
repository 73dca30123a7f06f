#pragma once
// Balloon help: the one tooltip window of the process, made for the control
// under the pointer, and the wrapping of its text.
#include <optional>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Services.h"

// Shows `text` in a tooltip window for `parent`, replacing the one that
// exists; the same parent, text and title again keep the window as it is.
// Unset colours are the system's; icon 1 is the information icon.
void CreateToolTip(tk::NativeHandle parent, const std::string& text, int icon, const std::string& title,
                   std::optional<tk::Colour> backColour, std::optional<tk::Colour> textColour, bool centred,
                   bool balloon, int wrapWidth, int initialDelayMs, int displayTimeMs);

// Breaks the lines of `text` longer than `wrapWidth` characters at spaces
// ('\n' between lines). A width of 0 leaves the text alone; a width below 40
// is raised to 40, in the caller's variable too.
void FormatTooltipText(std::string& text, int& wrapWidth);

// Removes the tooltip window, if there is one; the next CreateToolTip then
// always makes a new one.
void destroyToolTipWindow();
