/*
 * Tests IniText, which reads and edits settings text held in memory through value, setValue,
 * removeKey and text. The reading cases fix how it handles names, blanks, quotes, comments, line
 * endings, byte order marks and values that are not UTF-8, and which copy counts when a key or
 * section appears twice. The writing cases check that an edit touches only the key's line, and
 * that the edited text, parsed again, answers as the object in memory does. A static counter shows
 * that lookups in one section walk it once until an edit. A seeded random run edits garbage text
 * and checks that every other key still reads as before.
 */
#include "settings/IniText.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using namespace std::string_literals;

// Windows-1252 is a superset of Latin-1 where these tests look.
std::string latin1ToUtf8(const std::string& bytes) {
    // Each byte below 0x80 is copied as it is, and any other byte becomes two: 0xC0 joined with
    // its top two bits, then 0x80 joined with its low six. So 0xE9 gives 0xC3 (0xC0 | 3) and then
    // 0xA9 (0x80 | 0x29).
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// ---------------------------------------------------------------- reading

struct ReadCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    // nullopt means the lookup must find nothing, while an empty string means the key is found
    // with an empty value, as EmptyValue and MissingKey show.
    std::optional<std::string> expected;
    // The log names a case by its name rather than dumping its bytes.
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

// Each ReadCase runs as a test of its own, named by the lambda at the end of the instantiation.
class IniTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniTextRead, FindsTheValue) {
    const ReadCase& c = GetParam();
    // Each case gets a fresh IniText, with latin1ToUtf8 as the converter for values that are not
    // UTF-8.
    EXPECT_EQ(IniText(c.text, latin1ToUtf8).value(c.section, c.key), c.expected);
}

// An empty optional, for the cases whose lookup must fail.
const std::optional<std::string> none;

// Quotes are taken off only when the same mark opens and closes the value. When a key or section
// appears twice, only the first copy counts, so k in a later [s] is never found. A header without
// its closing bracket starts no section. A NUL byte or a lone carriage return ends the value. A
// leading semicolon comments a line, but a semicolon inside a value is kept.
INSTANTIATE_TEST_SUITE_P(
    IniText, IniTextRead,
    ::testing::Values(
        ReadCase{"BlanksAroundValueTrimmed", "[S]\nk =  v w \t\n", "S", "k", "v w"},
        ReadCase{"BlanksAroundNamesIgnored", "  [ S ]  \n\t k\t=v\n", "S", "k", "v"},
        ReadCase{"SectionLetterCaseIgnored", "[software\\orvelle]\nk=1\n", "Software\\Orvelle", "k", "1"},
        ReadCase{"KeyLetterCaseIgnored", "[S]\nPrefsFontColour=255\n", "S", "prefsfontcolour", "255"},
        ReadCase{"EmptyValue", "[S]\nk=\n", "S", "k", ""},
        ReadCase{"BlankValue", "[S]\nk=   \n", "S", "k", ""},
        ReadCase{"MissingKey", "[S]\nj=1\n", "S", "k", none},
        ReadCase{"MissingSection", "[T]\nk=1\n", "S", "k", none},
        ReadCase{"EmptyText", "", "S", "k", none},
        ReadCase{"KeyBeforeAnySection", "k=1\n[S]\nj=2\n", "S", "k", none},
        ReadCase{"SectionEndsAtNextHeader", "[S]\nj=1\n[T]\nk=2\n", "S", "k", none},
        ReadCase{"DoubleQuotesRemovedInnerBlanksKept", "[S]\nk=\" a b \"\n", "S", "k", " a b "},
        ReadCase{"SingleQuotesRemoved", "[S]\nk='v'\n", "S", "k", "v"},
        ReadCase{"MismatchedQuotesKept", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
        ReadCase{"LoneQuoteKept", "[S]\nk=\"\n", "S", "k", "\""},
        ReadCase{"InnerQuotesKept", "[S]\nk=a\"b\"\n", "S", "k", "a\"b\""},
        ReadCase{"EqualsInValue", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ReadCase{"FirstOfTwoKeys", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        ReadCase{"FirstOfTwoSectionsOnly", "[S]\nj=1\n[T]\n[s]\nk=2\n", "S", "k", none},
        ReadCase{"CommentAtLineStart", "[S]\n;k=1\n  ;k=2\nk=3\n", "S", "k", "3"},
        ReadCase{"SemicolonInsideValue", "[S]\nk=a ;b\n", "S", "k", "a ;b"},
        ReadCase{"LineWithoutEqualsIgnored", "[S]\nk\ngarbage here\nk=1\n", "S", "k", "1"},
        ReadCase{"HeaderWithoutBracketIsNoSection", "[S\nk=1\n", "S", "k", none},
        ReadCase{"CrLf", "[S]\r\nk=v\r\n", "S", "k", "v"},
        ReadCase{"MixedEndings", "[S]\r\nj=1\nk=v\r\nl=2\n", "S", "k", "v"},
        ReadCase{"NoFinalLineBreak", "[S]\nk=v", "S", "k", "v"},
        ReadCase{"LoneCarriageReturnNotInValue", "[S]\nk=v\r\r\n", "S", "k", "v"},
        ReadCase{"Utf8ByteOrderMark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        ReadCase{"Utf16File", "\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"s, "S", "k", "\xC3\xA9"},
        ReadCase{"Utf8Value", "[S]\nk=caf\xC3\xA9\n", "S", "k", "caf\xC3\xA9"},
        ReadCase{"AnsiValue", "[S]\nk=caf\xE9\n", "S", "k", "caf\xC3\xA9"},
        ReadCase{"NulEndsValue", "[S]\nk=ab\0cd\n"s, "S", "k", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a value read from a line that is not UTF-8 is converted, and the
// line keeps its bytes.
TEST(IniText, ConvertsOnlyValuesReadFromLinesThatAreNotUtf8) {
    std::vector<std::string> converted;
    // The converter records every value it is given, so the checks below show when conversion
    // happens and on what.
    IniText ini("[S]\nu=caf\xC3\xA9\na= caf\xE9 \nb=x\xE9\n", [&](const std::string& value) {
        converted.push_back(value);
        return latin1ToUtf8(value);
    });
    // Building the object converts nothing; conversion waits for a lookup.
    EXPECT_TRUE(converted.empty());
    EXPECT_EQ(ini.value("S", "u"), "caf\xC3\xA9");
    EXPECT_EQ(ini.value("S", "a"), "caf\xC3\xA9");
    // u is already valid UTF-8 and b is never looked up, so only a reaches the converter, and it
    // arrives with its blanks trimmed.
    EXPECT_EQ(converted, std::vector<std::string>{"caf\xE9"});
    // text() still returns the original bytes; conversion changes only what value() returns.
    EXPECT_EQ(ini.text(), "[S]\nu=caf\xC3\xA9\na= caf\xE9 \nb=x\xE9\n");
}

// A large section is walked once for any number of lookups; an edit is seen
// by the next lookup, and a copy answers from its own text.
TEST(IniText, LookupsInOneSectionWalkItOnceUntilAnEdit) {
    std::string text = "[Other]\nk=other\n[S]\n";
    for (int i = 0; i < 1000; ++i) text += "filler" + std::to_string(i) + " = x\n";
    text += "K=first\nk=second\n[T]\nk=t\n";
    IniText ini(text);
    // The counter is static and shared by every IniText, so only the difference around these
    // lookups is checked.
    const unsigned long long walks = IniText::sectionWalkCount();
    EXPECT_EQ(ini.value("S", "k"), "first");
    // Section and key match in any letter case. The filler names run from 0 to 999, so filler1000
    // is a miss.
    EXPECT_EQ(ini.value("s", "FILLER999"), "x");
    EXPECT_EQ(ini.value("S", "filler1000"), none);
    EXPECT_EQ(ini.value("S", " k "), "first");
    // The four lookups in S, the miss and the padded key among them, cost one walk between them.
    EXPECT_EQ(IniText::sectionWalkCount() - walks, 1u);

    // K comes before k in S, so setValue changes the K line, and the lookup under K then reads
    // third.
    EXPECT_TRUE(ini.setValue("S", "k", "third"));
    EXPECT_EQ(ini.value("S", "K"), "third");
    // Removing filler5 must leave its neighbour filler6 readable.
    EXPECT_TRUE(ini.removeKey("S", "filler5"));
    EXPECT_EQ(ini.value("S", "filler5"), none);
    EXPECT_EQ(ini.value("S", "filler6"), "x");
    EXPECT_TRUE(ini.setValue("S", "added", "1"));
    EXPECT_EQ(ini.value("S", "ADDED"), "1");

    // The copy is taken before the fourth write and still reads third afterwards, so later edits
    // to ini do not reach it.
    const IniText copy = ini;
    EXPECT_TRUE(ini.setValue("S", "k", "fourth"));
    EXPECT_EQ(copy.value("S", "k"), "third");
    EXPECT_EQ(ini.value("S", "k"), "fourth");
    // Lookups in other sections between two in S still leave S giving its latest value.
    EXPECT_EQ(ini.value("Other", "k"), "other");
    EXPECT_EQ(ini.value("T", "k"), "t");
    EXPECT_EQ(ini.value("S", "k"), "fourth");
}

// ---------------------------------------------------------------- writing

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::optional<std::string> value;  // nullopt: remove the key
    std::string after;
    // What setValue or removeKey must return; most cases expect a change, so it defaults to true.
    bool changed = true;
    // The log names a case by its name rather than dumping its bytes.
    friend void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }
};

class IniTextWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniTextWrite, EditsOnlyTheKeysLine) {
    const WriteCase& c = GetParam();
    IniText ini(c.before, latin1ToUtf8);
    // A present value means setValue and nullopt means removeKey.
    bool changed = c.value ? ini.setValue(c.section, c.key, *c.value) : ini.removeKey(c.section, c.key);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(ini.text(), c.after);
    // What is in memory is what the written text gives back.
    EXPECT_EQ(IniText(ini.text(), latin1ToUtf8).value(c.section, c.key), ini.value(c.section, c.key));
    if (!c.changed) return;
    // Only the part before the first line break is stored: v\r\n[X]\nj=2 reads back as v. A value
    // with no break is compared whole, since substr with npos keeps everything.
    if (c.value)
        EXPECT_EQ(ini.value(c.section, c.key), c.value->substr(0, c.value->find_first_of("\r\n")));
    else
        EXPECT_EQ(ini.value(c.section, c.key), std::nullopt);
}

// A replaced line is written as name=value with no blanks, keeping the file's spelling of the
// name. A new key goes after the section's last key line, before blank lines, comments and lines
// without '='. A missing section goes at the end. New lines use whichever ending most lines use,
// or CRLF for empty text. A key containing '=' or only blanks, or a section containing ']', is
// refused and nothing changes. A removal deletes every copy of the key in that section.
INSTANTIATE_TEST_SUITE_P(
    IniText, IniTextWrite,
    ::testing::Values(
        WriteCase{"ReplaceInPlaceKeepsNameCase", "[S]\r\nA=1\r\n  GaugeSize = 25 \r\nB=2\r\n", "S",
                  "gaugesize", "30", "[S]\r\nA=1\r\nGaugeSize=30\r\nB=2\r\n"},
        WriteCase{"AppendAfterLastKeyBeforeBlankLines", "[S]\na=1\n\n[T]\nx=1\n", "S", "b", "2",
                  "[S]\na=1\nb=2\n\n[T]\nx=1\n"},
        WriteCase{"AppendBeforeTrailingCommentsAndGarbage", "[S]\na=1\n; note\nno equals\n\n", "S", "b", "2",
                  "[S]\na=1\nb=2\n; note\nno equals\n\n"},
        WriteCase{"AppendToSectionWithoutKeys", "[S]\n\n[T]\nx=1\n", "s", "b", "2", "[S]\nb=2\n\n[T]\nx=1\n"},
        WriteCase{"CommentedKeyIsNotTheKey", "[S]\n;k=1\n", "S", "k", "2", "[S]\nk=2\n;k=1\n"},
        WriteCase{"MissingSectionAtEnd", "[T]\r\nx=1\r\n", "S", "b", "2", "[T]\r\nx=1\r\n[S]\r\nb=2\r\n"},
        WriteCase{"NewTextUsesCrLf", "", "Software\\Orvelle", "k", "v", "[Software\\Orvelle]\r\nk=v\r\n"},
        WriteCase{"UnterminatedLastKeyLine", "[S]\na=1", "S", "b", "2", "[S]\na=1\nb=2\n"},
        WriteCase{"UnterminatedLastLineNewSection", "[T]\nx=1", "S", "b", "2", "[T]\nx=1\n[S]\nb=2\n"},
        WriteCase{"DominantEndingForNewLines", "[S]\r\na=1\nc=3\n", "S", "b", "2", "[S]\r\na=1\nc=3\nb=2\n"},
        WriteCase{"EmptyValueWritten", "[S]\r\nk=1\r\n", "S", "k", "", "[S]\r\nk=\r\n"},
        WriteCase{"FirstOfTwoKeysReplaced", "[S]\nk=1\nK=2\n", "S", "K", "3", "[S]\nk=3\nK=2\n"},
        WriteCase{"FirstOfTwoSectionsWritten", "[S]\na=1\n[T]\n[s]\nb=2\n", "S", "b", "5",
                  "[S]\na=1\nb=5\n[T]\n[s]\nb=2\n"},
        WriteCase{"ValueEndsAtLineBreak", "[S]\nk=1\n", "S", "k", "v\r\n[X]\nj=2", "[S]\nk=v\n"},
        WriteCase{"SameValueNoChange", "[S]\n  k = 1 \n", "S", "K", "1", "[S]\n  k = 1 \n", false},
        WriteCase{"AnsiLinesKeepTheirBytes", "[T]\nx=\xFF\n[S]\nname=caf\xE9\nk=1\n;\xE9\n", "S", "k", "2",
                  "[T]\nx=\xFF\n[S]\nname=caf\xE9\nk=2\n;\xE9\n"},
        WriteCase{"AnsiLineReplacedInUtf8", "[S]\nk=caf\xE9\n", "S", "k", "th\xC3\xA9", "[S]\nk=th\xC3\xA9\n"},
        WriteCase{"AnsiValueAsItReadsIsNoChange", "[S]\nk=caf\xE9\n", "S", "k", "caf\xC3\xA9", "[S]\nk=caf\xE9\n",
                  false},
        WriteCase{"Utf16FileStaysUtf16", "\xFF\xFE[\0S\0]\0\r\0\n\0n\0=\0\xE9\0\r\0\n\0k\0=\0\x31\0\r\0\n\0"s, "S", "k",
                  "\xE2\x82\xAC",
                  "\xFF\xFE[\0S\0]\0\r\0\n\0n\0=\0\xE9\0\r\0\n\0k\0=\0\xAC\x20\r\0\n\0"s},
        WriteCase{"Utf8BomKept", "\xEF\xBB\xBF[S]\nk=1\n", "S", "k", "2", "\xEF\xBB\xBF[S]\nk=2\n"},
        WriteCase{"KeyWithEqualsRefused", "[S]\n", "S", "a=b", "1", "[S]\n", false},
        WriteCase{"EmptyKeyRefused", "[S]\n", "S", " ", "1", "[S]\n", false},
        WriteCase{"SectionWithBracketRefused", "", "a]b", "k", "1", "", false},
        WriteCase{"RemoveLeavesRestByteIdentical", "[S]\r\na = 1 \r\nunhide=true\n; c\r\n\r\nb=2", "S",
                  "UNHIDE", std::nullopt, "[S]\r\na = 1 \r\n; c\r\n\r\nb=2"},
        WriteCase{"RemoveEveryCopyInTheSection", "[S]\nk=1\nK=2\n[T]\nk=3\n", "S", "k", std::nullopt,
                  "[S]\n[T]\nk=3\n"},
        WriteCase{"RemoveUnterminatedLastLine", "[S]\na=1\nk=2", "S", "k", std::nullopt, "[S]\na=1\n"},
        WriteCase{"RemoveMissingKey", "[S]\na=1\n", "S", "k", std::nullopt, "[S]\na=1\n", false},
        WriteCase{"RemoveMissingSection", "[T]\nk=1\n", "S", "k", std::nullopt, "[T]\nk=1\n", false},
        WriteCase{"RemoveSkipsComment", "[S]\n;k=1\n", "S", "k", std::nullopt, "[S]\n;k=1\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- garbage

// Text built from the pieces that confuse a line parser, plus raw bytes.
std::string garbage(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "[S]", "[s ]", "[T]", "[", "]", "a=", "b=", "K=", "k", "=", ";", " ", "\t", "\"", "'",
        "\n", "\n", "\r\n", "\r", "\0"s, "\xFF", "\xE9", "\xC3", "\xEF\xBB\xBF", "\xFF\xFE", "x"};
    std::string text;
    // Up to 199 pieces, so the text may be empty.
    size_t count = random() % 200;
    for (size_t i = 0; i < count; ++i) {
        // About one piece in eight is a single random byte rather than an entry from the list.
        if (random() % 8 == 0)
            text += static_cast<char>(random() % 256);
        else
            text += pieces[random() % pieces.size()];
    }
    return text;
}

TEST(IniText, EditsOfGarbageKeepEveryOtherReadableKey) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"S", "a"}, {"S", "b"}, {"S", "k"}, {"T", "a"}, {"T", "K"}};
    auto readAll = [&](const IniText& ini) {
        std::map<std::pair<std::string, std::string>, std::optional<std::string>> values;
        for (const auto& [section, key] : names) values[{section, key}] = ini.value(section, key);
        return values;
    };
    // A fixed seed gives the same texts on every run, so a failing round can be run again.
    std::mt19937 random(20240613);
    for (int round = 0; round < 2000; ++round) {
        std::string text = garbage(random);
        // PrintToString escapes the raw bytes, so the trace shows the text readably.
        SCOPED_TRACE(::testing::PrintToString(text));
        const auto& [section, key] = names[random() % names.size()];
        // About one round in three removes the key; the rest set it to new.
        const bool remove = random() % 3 == 0;

        IniText ini(text, latin1ToUtf8);
        // All five names are read before the edit, and only the edited one is then expected to
        // differ.
        auto before = readAll(ini);
        if (remove)
            ini.removeKey(section, key);
        else
            ini.setValue(section, key, "new");
        // Read back from the written text, as the next process would.
        auto after = readAll(IniText(ini.text(), latin1ToUtf8));
        // Only the edited name's expected value changes, to nothing after a remove or to new after
        // a set; every other name must read back exactly as before.
        before[{section, key}] = remove ? std::nullopt : std::optional<std::string>("new");
        ASSERT_EQ(after, before);
        // The edited text in memory answers as the written one does.
        ASSERT_EQ(readAll(ini), after);
    }
}

}  // namespace
