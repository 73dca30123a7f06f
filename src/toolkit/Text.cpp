/*
 * Parses and formats numbers by fixed text rules, and adds ASCII-only case folding, trimming,
 * substring replacement and a UTF-8 check. The functions keep no state; comparing without case
 * builds on the lowering function.
 */
#include "toolkit/Text.h"

#include <cstdint>
#include <cstring>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tk {

// Only the prefix this scan accepts is copied, so strtod reads nothing beyond it: "  -1.5e3x"
// yields -1500 and "1e+" yields 1.
double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool digits = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], digits = true;
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++], digits = true;
    }
    // A sign or a point alone, as in "-.", is no number and gives 0.
    if (!digits) return 0;
    // An exponent counts only when it is complete ("1e" is just 1).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
        if (j > start) number += exponent;
    }
    double value = std::strtod(number.c_str(), nullptr);
    // An overflowing exponent such as "1e999" gives infinity, which is reported as 0.
    return std::isfinite(value) ? value : 0;
}

namespace {

// %.*g gives the significant digits; the rest shapes it like the classic
// number-to-text rule: no zero before the point, a blank or a minus in front.
std::string signedNumberText(double value, int digits) {
    // Zero is written " 0" directly, negative zero included.
    if (value == 0) return " 0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", digits, std::fabs(value));
    std::string body = buffer;
    // 0.5 prints as "0.5", loses its zero to become ".5", and is returned as " .5".
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return (value < 0 ? "-" : " ") + body;
}

}  // namespace

std::string numberTextSingle(double value) {
    // Rounding through float first trims the double's extra digits: 0.1 becomes 0.100000001490116,
    // which still prints as " .1".
    return signedNumberText(static_cast<double>(static_cast<float>(value)), 7);
}

std::string numberTextDouble(double value) { return signedNumberText(value, 15); }

std::string plainNumberText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    std::string text = buffer;
    // Only negative zero prints as "-0"; it is returned without the sign.
    return text == "-0" ? "0" : text;
}

// Relies on the default round-to-nearest mode: 2.5 gives 2 and 3.5 gives 4.
long long roundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && toLowerAscii(a) == toLowerAscii(b);
}

std::string trimBlanks(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t");
    // "  a b\t" keeps "a b"; blanks inside the text stay.
    return std::string(text.substr(begin, end - begin + 1));
}

std::string trimLeadingSpaces(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    return begin == std::string_view::npos ? std::string() : std::string(text.substr(begin));
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // Searching again after the inserted text keeps `to` itself from being matched, so replacing
    // "a" by "aa" ends.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool isValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII, the bulk of any settings file, eight bytes at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, 8);
            // Any byte with its high bit set leaves the fast path for the byte-by-byte check
            // below.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i == bytes.size()) break;
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t extra;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // A lead byte whose continuation bytes would run past the end is invalid.
        if (i + extra >= bytes.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace tk
