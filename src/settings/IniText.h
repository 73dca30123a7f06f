#pragma once
// The settings file's text in memory: lookup and single-key edits that keep
// every line an edit does not own, byte for byte.
//
// Section and key names match without regard to ASCII letter case. A value is
// the text after the first "=", without surrounding blanks and without one
// pair of matching quotes around it. Only the first of two equal sections and
// the first of two equal keys count. ";" starts a comment at the start of a
// line only; other lines without "=" are kept and never looked at.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniText {
public:
    // Turns a line written in the ANSI code page by an older copy into UTF-8.
    using AnsiToUtf8 = std::function<std::string(const std::string&)>;

    IniText() = default;
    // Reads CRLF, LF or both. A line that is not valid UTF-8 goes through
    // `ansiToUtf8` (and stays as it is when no converter is given).
    explicit IniText(std::string_view bytes, const AnsiToUtf8& ansiToUtf8 = {});

    // How many texts this process has parsed: a file read must cost one.
    static unsigned long long parseCount();

    // The value of the key; nullopt when the section or the key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the key's line in place, keeping the letter case of its name, or
    // adds the key after the section's last key (the section at the end when
    // missing). The value ends at its first line break. False when the text
    // did not change, or when the names could not be read back from a line.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // Deletes the key's lines from the section. False when there was none.
    bool removeKey(std::string_view section, std::string_view key);

    // The text to write: UTF-8, every line with its own ending, new lines
    // with the text's dominant ending (CRLF for a new text).
    std::string text() const;

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string text;
        std::string ending;  // "\r\n", "\n", or "" for a last line without one
        Kind kind = Kind::Other;
        // Section: its name; Key: its name. Offsets into text, blanks excluded.
        size_t nameBegin = 0, nameEnd = 0;
        size_t valueBegin = 0;  // Key only: just after the "="
    };

    static Line classify(std::string text, std::string ending);
    std::string_view name(const Line& line) const;
    // Index of the first line of the section's header, or npos.
    size_t findSection(std::string_view section) const;
    // Index just past the section's last line.
    size_t sectionEnd(size_t header) const;
    const std::string& newLineEnding() const;
    void terminateLastLine();

    std::vector<Line> lines_;
    std::string byteOrderMark_;
    size_t crlfCount_ = 0, lfCount_ = 0;
};
