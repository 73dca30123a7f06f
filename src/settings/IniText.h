#pragma once
// The settings file's text in memory: lookup and single-key edits that keep
// every line an edit does not own, byte for byte, in whatever encoding it has.
//
// Section and key names match without regard to ASCII letter case, as bytes
// (the system's names are ASCII). A value is the text after the first "=",
// without surrounding blanks and without one pair of matching quotes around
// it. Only the first of two equal sections and the first of two equal keys
// count. ";" starts a comment at the start of a line only; other lines
// without "=" are kept and never looked at.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class IniText {
public:
    // Turns a line written in the ANSI code page by an older copy into UTF-8.
    using AnsiToUtf8 = std::function<std::string(const std::string&)>;

    IniText() = default;
    // Reads CRLF, LF or both. A value read from a line that is not valid
    // UTF-8 goes through `ansiToUtf8` (and stays as it is when no converter is
    // given); the line itself is kept as it is. Takes the bytes over, so
    // reading a file costs no second copy.
    explicit IniText(std::string bytes, AnsiToUtf8 ansiToUtf8 = {});

    // How many texts this process has parsed: a file read must cost one.
    static unsigned long long parseCount();
    // How many times this process has walked the lines of a section: reading
    // many keys of one text must cost one.
    static unsigned long long sectionWalkCount();

    // The value of the key, as UTF-8; nullopt when the section or the key is missing.
    // The first lookup in a section indexes its keys, and later lookups there
    // cost no walk until the text is edited. Not for two threads at once.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // Replaces the key's line in place, keeping the letter case of its name, or
    // adds the key after the section's last key (the section at the end when
    // missing). The value (UTF-8) ends at its first line break. False when the
    // text did not change, or when the names could not be read back from a line.
    bool setValue(std::string_view section, std::string_view key, std::string_view value);

    // Deletes the key's lines from the section. False when there was none.
    bool removeKey(std::string_view section, std::string_view key);

    // The text to write: every line with its own bytes and ending, new lines
    // in UTF-8 with the text's dominant ending (CRLF for a new text). A text
    // read as UTF-16 is written as UTF-16 again.
    std::string text() const;

private:
    enum class Kind { Other, Section, Key };
    // One line of text_, found by walking it: nothing is kept per line, so a
    // large file costs one buffer and one pass.
    struct Line {
        size_t begin = 0, end = 0;  // the text, without its ending
        size_t next = 0;            // the start of the next line
        Kind kind = Kind::Other;
        std::string_view name;      // Section or Key
        std::string_view rest;      // Key only: what follows the "="
    };

    // The first line of each key of one section, by its name without regard
    // to case. It is built at the first lookup, not with the parse, so that a
    // write (one parse, a few edits) does not pay for it; an edit drops it. A
    // copy of the text builds its own, since the names it holds point into
    // this text.
    struct FoldedHash {
        size_t operator()(std::string_view name) const;
    };
    struct FoldedEqual {
        bool operator()(std::string_view a, std::string_view b) const;
    };
    class KeyIndex {
    public:
        KeyIndex() = default;
        KeyIndex(const KeyIndex&) {}
        KeyIndex& operator=(const KeyIndex&) {
            clear();
            return *this;
        }
        void clear() {
            header = std::string_view::npos;
            lines.clear();
        }
        size_t header = std::string_view::npos;  // the indexed section's header line
        std::unordered_map<std::string_view, size_t, FoldedHash, FoldedEqual> lines;
    };

    Line lineAt(size_t begin) const;
    // The key line's value, as UTF-8.
    std::string valueOf(const Line& line) const;
    // The section's key index, built when it is not that section's yet.
    const KeyIndex& keysOf(size_t header) const;
    // Offset of the section's header line, or npos.
    size_t findSection(std::string_view section) const;
    // Offset just past the section's last line.
    size_t sectionEnd(size_t header) const;
    // Replaces text_[begin, end) and keeps the section offsets in step.
    void replace(size_t begin, size_t end, std::string_view with);
    // Finds the section headers and counts the line endings, in one pass.
    void indexSections();
    std::string_view newLineEnding() const;

    std::string text_;  // the file's bytes without the byte-order mark (UTF-16 as UTF-8)
    std::vector<size_t> sections_;  // offsets of the section headers, in order
    std::string byteOrderMark_;
    bool utf16_ = false;
    AnsiToUtf8 ansiToUtf8_;
    size_t crlfCount_ = 0, lfCount_ = 0;
    mutable KeyIndex keys_;
};
