#include "settings/IniText.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "toolkit/Text.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kLineBreaks{"\r\n\0", 3};

// A lone CR (a stray byte or an old Mac ending) counts as a blank so that it
// never becomes part of a name or a value.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The first line feed in [from, end), or end. Eight bytes at a time: the C
// library's memchr is a byte loop on some platforms, and a large file is
// mostly long lines.
const char* findLineFeed(const char* from, const char* end) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    constexpr std::uint64_t feeds = ones * '\n';
    while (end - from >= 8) {
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        const std::uint64_t x = word ^ feeds;  // a zero byte where a line feed was
        if ((x - ones) & ~x & highs) break;
        from += 8;
    }
    while (from < end && *from != '\n') ++from;
    return from;
}

std::string_view trimmed(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (folded(a[i]) != folded(b[i])) return false;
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

// The other way, for writing such a file back.
std::string utf8ToUtf16Le(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](char32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    };
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A byte that starts no character (a value that was not UTF-8) is one replacement character.
        if ((lead >= 0x80 && lead < 0xC0) || lead >= 0xF8) {
            put(0xFFFD);
            ++i;
            continue;
        }
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += length;
        if (code >= 0x10000) {
            put(0xD800 + ((code - 0x10000) >> 10));
            put(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            put(code);
        }
    }
    return out;
}

std::string_view readValue(std::string_view rest) {
    rest = trimmed(rest.substr(0, rest.find('\0')));
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') && rest.back() == rest.front())
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

std::atomic<unsigned long long> parses{0}, sectionWalks{0};

}  // namespace

unsigned long long IniText::parseCount() { return parses; }
unsigned long long IniText::sectionWalkCount() { return sectionWalks; }

// FNV-1a over the name's letters in lower case, as equalNoCase compares them.
size_t IniText::FoldedHash::operator()(std::string_view name) const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(folded(c))) * 0x100000001b3ull;
    return static_cast<size_t>(hash);
}

bool IniText::FoldedEqual::operator()(std::string_view a, std::string_view b) const { return equalNoCase(a, b); }

// Lines are parsed as the bytes they are, and kept so: the bytes that split a
// key's line ("=", blanks, quotes, line breaks) never occur inside a character
// of UTF-8 or of an ANSI code page. Only a value that is read is converted.
IniText::IniText(std::string bytes, AnsiToUtf8 ansiToUtf8) : text_(std::move(bytes)), ansiToUtf8_(std::move(ansiToUtf8)) {
    ++parses;
    if (text_.starts_with("\xFF\xFE")) {
        text_ = utf16LeToUtf8(std::string_view(text_).substr(2));
        utf16_ = true;
    } else if (text_.starts_with(kUtf8Bom)) {
        text_.erase(0, kUtf8Bom.size());
        byteOrderMark_ = kUtf8Bom;
    }
    indexSections();
}

IniText::Line IniText::lineAt(size_t begin) const {
    Line line;
    line.begin = begin;
    const std::string_view all(text_);
    const size_t lf = all.find('\n', begin);
    line.end = lf == std::string_view::npos ? all.size() : lf;
    line.next = lf == std::string_view::npos ? all.size() : lf + 1;
    if (line.end > begin && all[line.end - 1] == '\r' && lf != std::string_view::npos) --line.end;
    const std::string_view t = all.substr(begin, line.end - begin);
    size_t i = 0;
    while (i < t.size() && isBlank(t[i])) ++i;
    if (i == t.size() || t[i] == ';') return line;
    if (t[i] == '[') {
        const size_t close = t.find(']', i + 1);
        if (close == std::string_view::npos) return line;
        line.kind = Kind::Section;
        line.name = trimmed(t.substr(i + 1, close - i - 1));
        return line;
    }
    const size_t equals = t.find('=', i);
    if (equals == std::string_view::npos) return line;
    size_t nameEnd = equals;
    while (nameEnd > i && isBlank(t[nameEnd - 1])) --nameEnd;
    if (nameEnd == i) return line;
    line.kind = Kind::Key;
    line.name = t.substr(i, nameEnd - i);
    line.rest = t.substr(equals + 1);
    return line;
}

void IniText::indexSections() {
    sections_.clear();
    crlfCount_ = lfCount_ = 0;
    const char* const data = text_.data();
    const size_t size = text_.size();
    for (size_t at = 0; at < size;) {
        // Only a line whose first non-blank is "[" can be a header: skip the rest unclassified.
        size_t i = at;
        while (i < size && isBlank(data[i])) ++i;
        if (i < size && data[i] == '[' && lineAt(at).kind == Kind::Section) sections_.push_back(at);
        const char* lf = findLineFeed(data + i, data + size);
        if (lf == data + size) break;
        ++(lf > data + at && lf[-1] == '\r' ? crlfCount_ : lfCount_);
        at = static_cast<size_t>(lf - data) + 1;
    }
}

size_t IniText::findSection(std::string_view section) const {
    for (size_t header : sections_)
        if (equalNoCase(lineAt(header).name, section)) return header;
    return std::string::npos;
}

size_t IniText::sectionEnd(size_t header) const {
    auto next = std::upper_bound(sections_.begin(), sections_.end(), header);
    return next == sections_.end() ? text_.size() : *next;
}

std::string_view IniText::newLineEnding() const { return lfCount_ > crlfCount_ ? "\n" : "\r\n"; }

void IniText::replace(size_t begin, size_t end, std::string_view with) {
    keys_.clear();
    text_.replace(begin, end - begin, with);
    const auto shift = static_cast<std::ptrdiff_t>(with.size()) - static_cast<std::ptrdiff_t>(end - begin);
    for (size_t& header : sections_)
        if (header >= end) header = static_cast<size_t>(static_cast<std::ptrdiff_t>(header) + shift);
}

const IniText::KeyIndex& IniText::keysOf(size_t header) const {
    if (keys_.header == header) return keys_;
    keys_.clear();
    ++sectionWalks;
    for (size_t at = lineAt(header).next, end = sectionEnd(header); at < end;) {
        const Line line = lineAt(at);
        // The first of two equal keys counts: a later one does not replace it.
        if (line.kind == Kind::Key) keys_.lines.emplace(line.name, line.begin);
        at = line.next;
    }
    keys_.header = header;
    return keys_;
}

// A line that is not UTF-8 was written in the ANSI code page by an older copy
// or an editor; its value is read in that page, as the whole line would be.
std::string IniText::valueOf(const Line& line) const {
    std::string value(readValue(line.rest));
    if (!ansiToUtf8_ || tk::isValidUtf8(std::string_view(text_).substr(line.begin, line.end - line.begin)))
        return value;
    return ansiToUtf8_(value);
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    section = trimmed(section);
    key = trimmed(key);
    if (!isUsableSection(section) || !isUsableKey(key)) return std::nullopt;
    const size_t header = findSection(section);
    if (header == std::string::npos) return std::nullopt;
    const KeyIndex& keys = keysOf(header);
    const auto found = keys.lines.find(key);
    if (found == keys.lines.end()) return std::nullopt;
    return valueOf(lineAt(found->second));
}

bool IniText::setValue(std::string_view section, std::string_view key, std::string_view value) {
    section = trimmed(section);
    key = trimmed(key);
    if (!isUsableSection(section) || !isUsableKey(key)) return false;
    // A value is one line; what follows a break could not be read back as part of it.
    value = value.substr(0, value.find_first_of(kLineBreaks));
    const std::string ending(newLineEnding());

    const size_t header = findSection(section);
    if (header == std::string::npos) {
        // The last line gets its ending first so that the header starts a line.
        std::string added = !text_.empty() && text_.back() != '\n' ? ending : "";
        const size_t at = text_.size() + added.size();
        added += "[" + std::string(section) + "]" + ending + std::string(key) + "=" + std::string(value) + ending;
        replace(text_.size(), text_.size(), added);
        sections_.push_back(at);
        return true;
    }
    Line lastKey = lineAt(header);
    ++sectionWalks;
    for (size_t at = lastKey.next, end = sectionEnd(header); at < end;) {
        const Line line = lineAt(at);
        at = line.next;
        if (line.kind != Kind::Key) continue;
        if (equalNoCase(line.name, key)) {
            if (valueOf(line) == value) return false;
            replace(line.begin, line.end, std::string(line.name) + "=" + std::string(value));
            return true;
        }
        lastKey = line;
    }
    std::string added = lastKey.next == lastKey.end ? ending : "";
    added += std::string(key) + "=" + std::string(value) + ending;
    replace(lastKey.next, lastKey.next, added);
    return true;
}

bool IniText::removeKey(std::string_view section, std::string_view key) {
    section = trimmed(section);
    key = trimmed(key);
    if (!isUsableSection(section) || !isUsableKey(key)) return false;
    const size_t header = findSection(section);
    if (header == std::string::npos) return false;
    std::vector<Line> removed;
    ++sectionWalks;
    for (size_t at = lineAt(header).next, end = sectionEnd(header); at < end;) {
        const Line line = lineAt(at);
        if (line.kind == Kind::Key && equalNoCase(line.name, key)) removed.push_back(line);
        at = line.next;
    }
    // From the last, so the earlier lines' offsets stay true.
    for (auto line = removed.rbegin(); line != removed.rend(); ++line) replace(line->begin, line->next, "");
    return !removed.empty();
}

std::string IniText::text() const {
    if (utf16_) return "\xFF\xFE" + utf8ToUtf16Le(text_);
    return byteOrderMark_ + text_;
}
