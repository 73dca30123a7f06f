#pragma once
// Reading a setting's text as a flag, a whole number, a font size or a colour.
#include <cstdint>
#include <string>

// "true" in any letter case.
bool settingIsTrue(const std::string& text);
// The leading number of a setting rounded half to even, as a check box, list
// or slider shows it; far-out values are pinned to ±1e9, so they stay outside
// every control's range instead of overflowing.
int settingWholeNumber(const std::string& text);
// The preferences font size that a setting names, in whole points, when it is
// one the system's font dialog offers (1 to 1638); anything else (no number,
// 0, negative, beyond) gives the key table's default size.
int fontSizeSetting(const std::string& text);
// The Windows colour value (0 to 0xFFFFFF, red in the low byte) that a setting
// names; anything else gives the key table's default colour.
std::int32_t colourSetting(const std::string& text);
// The value rounded half to even; overflow (error 6) when it is not finite or
// falls outside low..high.
long long roundedInRange(double value, long long low, long long high);
