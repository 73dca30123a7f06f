// The balloon tooltip module: wrapping its text, and one window at a time,
// rebuilt only when what it shows changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/Tooltips.h"
#include "support/Harness.h"

namespace {

// n three-letter words separated by single spaces.
std::string words(int n) {
    // words(n) is 4n - 1 characters long: words(12) is 47 and words(13) is 51, which is why twelve
    // words fill one line of width 50.
    std::string out;
    for (int i = 0; i < n; ++i) out += i ? " abc" : "abc";
    return out;
}

// Joins the parts with single newlines and adds none after the last part.
std::string lines(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\n" : "") + parts[i];
    return out;
}

struct WrapCase {
    const char* name;
    std::string text;
    int width;
    std::string expected;
    // The width that FormatTooltipText leaves in its reference argument, which can differ from the
    // width passed in.
    int widthAfter;
};

}  // namespace

TEST(FormatTooltipText, BreaksLongLinesAtTheirLastSpaceWithinTheWidth) {
    const std::string sixty(60, 'x'), fifty(50, 'y'), twenty(20, 'z');
    // Forty-five two-byte characters make 90 bytes, so a break after 40 characters falls at byte
    // 80.
    const std::string accented = [] {
        std::string out;
        for (int i = 0; i < 45; ++i) out += "\xC3\xA9";  // é, two bytes
        return out;
    }();
    // A width of 10 is raised to 40 and handed back as 40: words(10) is 39 characters and fits,
    // while an eleventh word would make 43. A width of 0 turns wrapping off and stays 0.
    const WrapCase cases[] = {
        {"thirty words at 50", words(30), 50, lines({words(12), words(12), words(6)}), 50},
        {"no space at 50", sixty, 50, lines({std::string(50, 'x'), std::string(10, 'x')}), 50},
        {"a space just past the width is used and dropped", fifty + " " + twenty, 50, lines({fifty, twenty}), 50},
        {"width 10 acts as 40", words(12), 10, lines({words(10), words(2)}), 40},
        {"width 0 leaves any text alone", words(100), 0, words(100), 0},
        {"text no longer than the width stays, breaks and all", "short\n" + sixty.substr(0, 40), 50,
         "short\n" + sixty.substr(0, 40), 50},
        {"each line on its own", words(15) + "\nshort\n" + sixty, 50,
         lines({words(12), words(3), "short", std::string(50, 'x'), std::string(10, 'x')}), 50},
        {"positions count characters, not bytes", accented, 40, lines({accented.substr(0, 80), accented.substr(80)}),
         40},
    };
    // Each case works on copies, since both the text and the width are rewritten in place.
    for (const WrapCase& c : cases) {
        std::string text = c.text;
        int width = c.width;
        FormatTooltipText(text, width);
        EXPECT_EQ(text, c.expected) << c.name;
        EXPECT_EQ(width, c.widthAfter) << c.name;
    }
}

class CreateToolTipTest : public ::testing::Test {
protected:
    // destroyToolTipWindow takes no fixture argument, so it is called here to end each test with
    // no tooltip window left open.
    ~CreateToolTipTest() override { destroyToolTipWindow(); }
    void show(tk::NativeHandle parent, const std::string& text, const std::string& title) {
        // Fixed options: icon 1, default colours, not centred, balloon, width 50, a 600 ms delay
        // and 7500 ms on screen.
        CreateToolTip(parent, text, 1, title, std::nullopt, std::nullopt, false, true, 50, 600, 7500);
    }
    const std::vector<tk::HeadlessWindows::Tooltip>& live() const { return h.windows.tooltipWindows; }
    Harness h;
};

TEST_F(CreateToolTipTest, TheSameParentTextAndTitleKeepTheWindowAnyChangeReplacesIt) {
    show(0x10, words(20), "Title");
    ASSERT_EQ(live().size(), 1u);
    const tk::NativeHandle first = live()[0].handle;
    show(0x10, words(20), "Title");
    EXPECT_EQ(h.windows.tooltipWindowsMade, 1);
    EXPECT_EQ(live()[0].handle, first);

    const struct {
        tk::NativeHandle parent;
        std::string text, title;
    } changes[] = {{0x14, words(20), "Title"}, {0x14, words(21), "Title"}, {0x14, words(21), "Other"}};
    int made = 1;
    for (const auto& change : changes) {
        show(change.parent, change.text, change.title);
        EXPECT_EQ(h.windows.tooltipWindowsMade, ++made);
        ASSERT_EQ(live().size(), 1u) << "one tooltip window at a time";
        EXPECT_EQ(live()[0].spec.parent, change.parent);
        EXPECT_EQ(live()[0].spec.title, change.title);
    }
}

TEST_F(CreateToolTipTest, TheWindowGetsTheWrappedTextAndEveryOption) {
    // Width 10 is below the floor, so the thirty words wrap at 40 into three lines of ten.
    CreateToolTip(0x10, words(30), 1, "Help", tk::rgb(1, 2, 3), std::nullopt, true, true, 10, 600, 7500);
    ASSERT_EQ(live().size(), 1u);
    const tk::TooltipWindowSpec& spec = live()[0].spec;
    EXPECT_EQ(spec.text, lines({words(10), words(10), words(10)})) << "wrapped at 40, the narrowest width";
    EXPECT_EQ(spec.title, "Help");
    EXPECT_EQ(spec.icon, 1);
    EXPECT_EQ(spec.backColour, tk::rgb(1, 2, 3));
    EXPECT_EQ(spec.textColour, std::nullopt);
    EXPECT_TRUE(spec.centred);
    EXPECT_TRUE(spec.balloon);
    EXPECT_EQ(spec.initialDelayMs, 600);
    EXPECT_EQ(spec.displayTimeMs, 7500);
}

TEST_F(CreateToolTipTest, AfterDestroyTheSameRequestMakesANewWindow) {
    show(0x10, "Text", "Title");
    destroyToolTipWindow();
    EXPECT_TRUE(live().empty());
    destroyToolTipWindow();  // nothing left to remove
    show(0x10, "Text", "Title");
    EXPECT_EQ(live().size(), 1u);
    // Two windows are made in all: after a destroy, an identical request is not taken as already
    // shown.
    EXPECT_EQ(h.windows.tooltipWindowsMade, 2);
}
