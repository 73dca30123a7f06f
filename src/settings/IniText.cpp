#include "settings/IniText.h"

#include <algorithm>
#include <atomic>

#include "toolkit/Text.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreaks{"\r\n\0", 3};

// A lone CR (a stray byte or an old Mac ending) counts as a blank so that it
// never becomes part of a name or a value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Names that a written line would give back unchanged.
bool isUsableSection(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view{"]\r\n\0", 4}) == std::string_view::npos;
}
bool isUsableKey(std::string_view name) {
    return !name.empty() && name.front() != ';' && name.front() != '[' &&
           name.find_first_of(std::string_view{"=\r\n\0", 4}) == std::string_view::npos;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A file saved as "Unicode" by a text editor; unpaired halves become U+FFFD.
std::string utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    auto unit = [&](size_t i) {
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        appendUtf8(out, code);
    }
    return out;
}

std::string_view readValue(std::string_view rest) {
    rest = trimmed(rest.substr(0, rest.find('\0')));
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') && rest.back() == rest.front())
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

std::atomic<unsigned long long> parses{0};

}  // namespace

unsigned long long IniText::parseCount() { return parses; }

IniText::IniText(std::string_view bytes, const AnsiToUtf8& ansiToUtf8) {
    ++parses;
    std::string decoded;
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        decoded = utf16LeToUtf8(bytes.substr(2));
        bytes = decoded;
        byteOrderMark_ = kUtf8Bom;
    } else if (bytes.substr(0, 3) == kUtf8Bom) {
        bytes.remove_prefix(3);
        byteOrderMark_ = kUtf8Bom;
    }
    size_t at = 0;
    while (at < bytes.size()) {
        size_t lf = bytes.find('\n', at);
        size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string ending;
        if (lf != std::string_view::npos) {
            if (end > at && bytes[end - 1] == '\r') {
                --end;
                ending = "\r\n";
                ++crlfCount_;
            } else {
                ending = "\n";
                ++lfCount_;
            }
        }
        std::string text(bytes.substr(at, end - at));
        if (ansiToUtf8 && !tk::isValidUtf8(text)) text = ansiToUtf8(text);
        lines_.push_back(classify(std::move(text), std::move(ending)));
        at = lf == std::string_view::npos ? bytes.size() : lf + 1;
    }
}

IniText::Line IniText::classify(std::string text, std::string ending) {
    Line line{std::move(text), std::move(ending)};
    const std::string& t = line.text;
    size_t i = 0;
    while (i < t.size() && isBlank(t[i])) ++i;
    if (i == t.size() || t[i] == ';') return line;
    if (t[i] == '[') {
        size_t close = t.find(']', i + 1);
        if (close == std::string::npos) return line;
        std::string_view inner = trimmed(std::string_view(t).substr(i + 1, close - i - 1));
        line.kind = Kind::Section;
        line.nameBegin = static_cast<size_t>(inner.data() - t.data());
        line.nameEnd = line.nameBegin + inner.size();
        return line;
    }
    size_t equals = t.find('=', i);
    if (equals == std::string::npos) return line;
    size_t nameEnd = equals;
    while (nameEnd > i && isBlank(t[nameEnd - 1])) --nameEnd;
    if (nameEnd == i) return line;
    line.kind = Kind::Key;
    line.nameBegin = i;
    line.nameEnd = nameEnd;
    line.valueBegin = equals + 1;
    return line;
}

std::string_view IniText::name(const Line& line) const {
    return std::string_view(line.text).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

size_t IniText::findSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && equalNoCase(name(lines_[i]), section)) return i;
    return std::string::npos;
}

size_t IniText::sectionEnd(size_t header) const {
    size_t end = header + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    return end;
}

const std::string& IniText::newLineEnding() const {
    static const std::string crlf = "\r\n", lf = "\n";
    return lfCount_ > crlfCount_ ? lf : crlf;
}

void IniText::terminateLastLine() {
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = newLineEnding();
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    section = trimmed(section);
    key = trimmed(key);
    if (!isUsableSection(section) || !isUsableKey(key)) return std::nullopt;
    size_t header = findSection(section);
    if (header == std::string::npos) return std::nullopt;
    for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Key && equalNoCase(name(line), key))
            return std::string(readValue(std::string_view(line.text).substr(line.valueBegin)));
    }
    return std::nullopt;
}

bool IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    section = trimmed(section);
    key = trimmed(key);
    if (!isUsableSection(section) || !isUsableKey(key)) return false;
    // A value is one line; what follows a break could not be read back as part of it.
    value = value.substr(0, value.find_first_of(kLineBreaks));

    size_t header = findSection(section);
    if (header == std::string::npos) {
        terminateLastLine();
        lines_.push_back(classify("[" + std::string(section) + "]", newLineEnding()));
        lines_.push_back(classify(std::string(key) + "=" + std::string(value), newLineEnding()));
        return true;
    }
    size_t lastKey = header;
    for (size_t i = header + 1, end = sectionEnd(header); i < end; ++i) {
        Line& line = lines_[i];
        if (line.kind != Kind::Key) continue;
        if (equalNoCase(name(line), key)) {
            if (readValue(std::string_view(line.text).substr(line.valueBegin)) == value) return false;
            std::string text = std::string(name(line)) + "=" + std::string(value);
            line = classify(std::move(text), std::move(line.ending));
            return true;
        }
        lastKey = i;
    }
    if (lines_[lastKey].ending.empty()) lines_[lastKey].ending = newLineEnding();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                  classify(std::string(key) + "=" + std::string(value), newLineEnding()));
    return true;
}

bool IniText::removeKey(std::string_view section, std::string_view key) {
    section = trimmed(section);
    key = trimmed(key);
    if (!isUsableSection(section) || !isUsableKey(key)) return false;
    size_t header = findSection(section);
    if (header == std::string::npos) return false;
    auto first = lines_.begin() + static_cast<std::ptrdiff_t>(header + 1);
    auto last = lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header));
    auto kept = std::remove_if(first, last, [&](const Line& line) {
        return line.kind == Kind::Key && equalNoCase(name(line), key);
    });
    if (kept == last) return false;
    lines_.erase(kept, last);
    return true;
}

std::string IniText::text() const {
    size_t size = byteOrderMark_.size();
    for (const Line& line : lines_) size += line.text.size() + line.ending.size();
    std::string out;
    out.reserve(size);
    out += byteOrderMark_;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.ending;
    }
    return out;
}
