#include "settings/SettingValues.h"

#include <algorithm>
#include <cmath>

#include "settings/SettingKeys.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"

namespace {

// The font dialog refuses a size beyond this ("Size must be between 1 and 1638 points").
constexpr int kLargestFontPoints = 1638;
constexpr std::int32_t kLargestColour = 0xFFFFFF;

// The key table's default of a key that has one.
int defaultOf(const char* key) { return settingWholeNumber(findSettingKey(key)->defaultValue); }

}  // namespace

long long roundedInRange(double value, long long low, long long high) {
    if (!std::isfinite(value)) throw tk::RuntimeError(6, "Overflow");
    const long long rounded = tk::roundHalfEven(value);
    if (rounded < low || rounded > high) throw tk::RuntimeError(6, "Overflow");
    return rounded;
}

bool settingIsTrue(const std::string& text) { return tk::equalsNoCase(tk::trimBlanks(text), "true"); }

int settingWholeNumber(const std::string& text) {
    const double number = std::clamp(tk::leadingNumber(text), -1e9, 1e9);
    return static_cast<int>(tk::roundHalfEven(number));
}

// A stored size the window cannot use is treated as the lists treat a position
// they do not have: the window shows something sound and goes on.
int fontSizeSetting(const std::string& text) {
    const int points = settingWholeNumber(text);
    return points >= 1 && points <= kLargestFontPoints ? points : defaultOf("prefsFontSize");
}

std::int32_t colourSetting(const std::string& text) {
    const int colour = settingWholeNumber(text);
    return colour >= 0 && colour <= kLargestColour ? colour : defaultOf("prefsFontColour");
}
