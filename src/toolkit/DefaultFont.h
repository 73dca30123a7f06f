#pragma once
// The face that text of every kind starts in until the program sets its own:
// controls, widgets, drawn text and tooltips.
namespace tk {

inline constexpr const char* defaultFontName = "Segoe UI";

}  // namespace tk
