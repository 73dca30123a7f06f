#pragma once
// Reading a setting's text as a flag or a whole number.
#include <cstdint>
#include <string>

// "true" in any letter case.
bool settingIsTrue(const std::string& text);
// The leading number of a setting, rounded half to even; overflow (error 6)
// outside 16 / 32 bits.
int settingAs16Bit(const std::string& text);
std::int32_t settingAs32Bit(const std::string& text);
// The value rounded half to even; overflow (error 6) when it is not finite or
// falls outside low..high.
long long roundedInRange(double value, long long low, long long high);
