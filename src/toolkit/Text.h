#pragma once
// Number and text rules shared by settings, windows and menus.
#include <string>
#include <string_view>

namespace tk {

// The number at the start of a text, with a point as decimal separator; 0 when
// the text does not start with one. Leading blanks are skipped.
double leadingNumber(std::string_view text);

// Number to text with one leading blank for a value that is not negative and a
// minus sign otherwise; at most 7 (single) or 15 (double) significant digits,
// no trailing zeros, no zero before the point (" 312", " .5", "-20").
std::string numberTextSingle(double value);
std::string numberTextDouble(double value);

// Decimal text rounded to 15 significant digits without trailing zeros and
// without the leading blank ("27", "5", "12.5").
std::string plainNumberText(double value);

// Rounds to the nearest integer, halves to the even neighbour.
long long roundHalfEven(double value);

// Letter case ignored for ASCII letters (section, key, file and folder names).
bool equalsNoCase(std::string_view a, std::string_view b);
std::string toLowerAscii(std::string_view text);

// Blanks (spaces and tabs) removed at both ends / at the start only.
std::string trimBlanks(std::string_view text);
std::string trimLeadingSpaces(std::string_view text);

// Every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

bool isValidUtf8(std::string_view bytes);

}  // namespace tk
