/*
 * Tests of the text helpers: reading the number at the start of a text, signed single- and
 * double-precision number text, plain fifteen-digit text, round-half-to-even, case-blind
 * comparison, trimming leading blanks, and UTF-8 validation.
 */
#include <gtest/gtest.h>

#include "toolkit/Text.h"

TEST(NumberText, LeadingNumberTakesTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"25", 25}, {" 312", 312}, {"-20", -20}, {"12.5px", 12.5}, {".5", 0.5}, {"abc", 0}, {"", 0},
        {"  7 apples", 7}, {"1e3", 1000}, {"1e", 1}, {"+4", 4}, {"-", 0}, {"3,5", 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(tk::leadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, SignedTextPutsABlankBeforeNonNegativeNumbers) {
    struct Case {
        double value;
        const char* single;
    } cases[] = {
        {312, " 312"}, {0, " 0"}, {-20, "-20"}, {0.5, " .5"}, {-0.25, "-.25"}, {1234567, " 1234567"},
        {123.456789, " 123.4568"},
    };
    for (const Case& c : cases) EXPECT_EQ(tk::numberTextSingle(c.value), c.single) << c.value;
    EXPECT_EQ(tk::numberTextDouble(123.456789), " 123.456789");
}

TEST(NumberText, SignedTextReadsBackAsTheSameNumber) {
    // The leading blank reads back because leadingNumber skips leading spaces.
    for (double value : {-1500.0, -1.0, 0.0, 10.0, 1919.0, 0.75})
        EXPECT_DOUBLE_EQ(tk::leadingNumber(tk::numberTextSingle(value)), value);
}

TEST(NumberText, PlainTextRoundsToFifteenDigitsWithoutBlank) {
    // Products such as 0.27 * 100 need not be exact in binary floating point; rounding to fifteen
    // digits hides the stray low digits.
    EXPECT_EQ(tk::plainNumberText(0.27 * 100), "27");
    EXPECT_EQ(tk::plainNumberText(0.05 * 100), "5");
    EXPECT_EQ(tk::plainNumberText(1.2 * 100), "120");
    EXPECT_EQ(tk::plainNumberText(12.5), "12.5");
}

TEST(NumberText, RoundsHalvesToEven) {
    // Only exact halves go to the even neighbour (7.5 to 8, 8.5 to 8, -2.5 to -2); 8.57 rounds up
    // as usual.
    EXPECT_EQ(tk::roundHalfEven(7.5), 8);
    EXPECT_EQ(tk::roundHalfEven(8.5), 8);
    EXPECT_EQ(tk::roundHalfEven(8.57), 9);
    EXPECT_EQ(tk::roundHalfEven(-2.5), -2);
}

TEST(TextRules, CaseIsIgnoredOnlyWhereAsked) {
    EXPECT_TRUE(tk::equalsNoCase("PrefsFontColour", "prefsFontColour"));
    EXPECT_FALSE(tk::equalsNoCase("gaugeSize", "gaugeSiz"));
    EXPECT_EQ(tk::trimLeadingSpaces("   "), "");
    EXPECT_EQ(tk::trimLeadingSpaces("  a b "), "a b ");
}

TEST(TextRules, Utf8Validation) {
    EXPECT_TRUE(tk::isValidUtf8("caf\xc3\xa9 \xe6\x97\xa5"));
    EXPECT_FALSE(tk::isValidUtf8("caf\xe9"));
    EXPECT_FALSE(tk::isValidUtf8("\xc3"));
    EXPECT_FALSE(tk::isValidUtf8("\xc0\x80"));
}
