#include "settings/SettingValues.h"

#include <cmath>
#include <limits>

#include "toolkit/Errors.h"
#include "toolkit/Text.h"

long long roundedInRange(double value, long long low, long long high) {
    if (!std::isfinite(value)) throw tk::RuntimeError(6, "Overflow");
    const long long rounded = tk::roundHalfEven(value);
    if (rounded < low || rounded > high) throw tk::RuntimeError(6, "Overflow");
    return rounded;
}

bool settingIsTrue(const std::string& text) { return tk::equalsNoCase(tk::trimBlanks(text), "true"); }

int settingAs16Bit(const std::string& text) {
    return static_cast<int>(roundedInRange(tk::leadingNumber(text), std::numeric_limits<std::int16_t>::min(),
                                           std::numeric_limits<std::int16_t>::max()));
}

std::int32_t settingAs32Bit(const std::string& text) {
    return static_cast<std::int32_t>(roundedInRange(tk::leadingNumber(text), std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}
