// The preferences font: the Font button through the font dialog, the four
// keys written at once, the window's controls and the Fonts tab's boxes.
#include <gtest/gtest.h>

#include "prefs/PrefsDriver.h"
#include "prefs/PrefsFont.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"

namespace {

tk::FontDialogChoice choice(const char* face, double points, bool italic = false, int weight = 400) {
    tk::FontDialogChoice c;
    c.faceName = face;
    c.pointSize = points;
    c.italic = italic;
    c.weight = weight;
    return c;
}

// Opens the window and presses Save once, so Save starts disabled.
planetPrefs& openSaved(Harness& h, const std::string& lines) {
    h.startWith(lines);
    planetPrefs& p = openPrefs(h);
    pressButton(h, "btnSave");
    return p;
}

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

// The dialog opens on the stored face and size; the choice reaches every
// text-bearing control and the four keys before Save.
TEST(PrefsFont, AChosenFontIsAppliedShownAndItsFourKeysWrittenAtOnce) {
    Harness h;
    planetPrefs& p = openSaved(h, "prefsFont=Tahoma\r\nprefsFontSize=9\r\nprefsFontItalics=false\r\n"
                                  "prefsFontColour=255\r\n");
    tk::FontDialogChoice georgia = choice("Georgia", 12, true, 700);
    georgia.colour = 255;  // the dialog offers no colour: it hands back the one it was given
    h.services.scriptedFontChoices.push_back(georgia);
    pressButton(h, "btnPrefsFont");

    ASSERT_EQ(h.services.fontDialogRequests.size(), 1u);
    const tk::FontDialogRequest& asked = h.services.fontDialogRequests[0];
    EXPECT_EQ(asked.faceName, "Tahoma");
    EXPECT_EQ(asked.pointSize, 9);
    EXPECT_FALSE(asked.italic);
    EXPECT_EQ(asked.weight, 0);
    EXPECT_EQ(asked.colour, 255u);

    EXPECT_EQ(h.key("prefsFont"), "Georgia");
    EXPECT_EQ(h.key("prefsFontSize"), "12");
    EXPECT_EQ(h.key("prefsFontItalics"), "True");
    EXPECT_EQ(h.key("prefsFontColour"), "255");
    EXPECT_EQ(occurrences(tk::toLowerAscii(h.settingsText()), "prefsfontcolour="), 1) << "one key, whatever its case";
    EXPECT_TRUE(saveEnabled());

    for (const char* name : {"lblGaugeSize", "txtDblClickCommand", "cmbWindowLevel", "btnSave", "fraGeneral",
                             "chkGenStartup", "lblGeneralButton"}) {
        const tk::Control& c = *p.find(name);
        EXPECT_EQ(c.font().name, "Georgia") << name;
        EXPECT_EQ(c.font().size, 12) << name;
        EXPECT_TRUE(c.font().italic) << name;
        EXPECT_FALSE(c.font().bold) << name << ": a bold choice changes nothing";
    }
    EXPECT_EQ(p.find("lblGaugeSize")->foreColour(), tk::Colour{255});
    EXPECT_FALSE(p.button("btnSave").foreColour()) << "command buttons keep their text colour";
    EXPECT_EQ(p.slider("sliOpacity").font().name, tk::Font{}.name) << "a slider has no text";

    EXPECT_EQ(p.text("txtPrefsFont").text(), "Georgia");
    EXPECT_EQ(p.text("txtPrefsFontSize").text(), "12");
    EXPECT_EQ(p.text("txtPrefsFont").foreColour(), tk::Colour{255});
}

// Cancel changes nothing on screen but still enables Save and rewrites the
// four keys, the italic flag as "True" or "False".
TEST(PrefsFont, CancelKeepsTheWindowButRewritesTheKeys) {
    Harness h;
    planetPrefs& p = openSaved(h, "prefsFont=Tahoma\r\nprefsFontSize=10\r\nprefsFontItalics=false\r\n");
    const tk::Font before = p.label("lblGaugeSize").font();
    ASSERT_FALSE(saveEnabled());
    pressButton(h, "btnPrefsFont");
    EXPECT_EQ(h.services.fontDialogRequests.size(), 1u);
    EXPECT_EQ(p.label("lblGaugeSize").font(), before);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(h.key("prefsFont"), "Tahoma");
    EXPECT_EQ(h.key("prefsFontSize"), "10");
    EXPECT_EQ(h.key("prefsFontItalics"), "False");
    EXPECT_EQ(h.key("prefsFontColour"), "0");
}

TEST(PrefsFont, TheChosenSizeIsRoundedHalfToEven) {
    const std::pair<double, const char*> sizes[] = {{8.5, "8"}, {9.5, "10"}, {10.5, "10"}, {11.4, "11"}, {12.6, "13"}};
    for (auto [points, stored] : sizes) {
        Harness h;
        h.startWith("");
        openPrefs(h);
        h.services.scriptedFontChoices.push_back(choice("Verdana", points));
        pressButton(h, "btnPrefsFont");
        EXPECT_EQ(h.key("prefsFontSize"), stored) << points;
        EXPECT_EQ(settings().prefsFontSize, stored) << points;
    }
}

// A face the dialog does not name falls back to Times New Roman; with no
// stored face the Fonts tab shows Arial and the setting stays empty.
TEST(PrefsFont, EmptyFacesFallBack) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    h.services.scriptedFontChoices.push_back(choice("", 10));
    pressButton(h, "btnPrefsFont");
    EXPECT_EQ(h.key("prefsFont"), "times new roman");
    EXPECT_EQ(p.label("lblGaugeSize").font().name, "times new roman");

    settings().prefsFont = "";
    pressButton(h, "btnPrefsFont");  // cancelled
    EXPECT_EQ(h.key("prefsFont"), "");
    EXPECT_EQ(p.text("txtPrefsFont").text(), "arial");
    EXPECT_EQ(p.text("txtPrefsFont").font().name, "arial");
}

// The window loads with the stored font; the button's "True" reads back as italic.
TEST(PrefsFont, TheStoredFontIsAppliedWhenTheWindowLoads) {
    Harness h;
    h.startWith("prefsFont=Georgia\r\nprefsFontSize=11\r\nprefsFontItalics=True\r\nprefsFontColour=128\r\n");
    planetPrefs& p = openPrefs(h);
    const tk::Font& font = p.check("chkEnableTooltips").font();
    EXPECT_EQ(font.name, "Georgia");
    EXPECT_EQ(font.size, 11);
    EXPECT_TRUE(font.italic);
    EXPECT_EQ(p.check("chkEnableTooltips").foreColour(), tk::Colour{128});
}

// The dialog opens on the stored face and size in points; a stored size or
// colour the window cannot use opens it on the sound one the window shows,
// and nothing is reported.
TEST(PrefsFont, TheDialogOpensOnTheStoredFaceAndSize) {
    struct Case {
        const char* lines;
        const char* face;
        int points;
        std::uint32_t colour;
        const char* stored;  // prefsFontSize after the dialog was cancelled
    };
    const Case cases[] = {
        {"prefsFont=Verdana\r\nprefsFontSize=10\r\n", "Verdana", 10, 0, "10"},
        {"prefsFont=Courier New\r\nprefsFontSize=12\r\nprefsFontColour=255\r\n", "Courier New", 12, 255, "12"},
        {"prefsFontSize=9\r\n", "times new roman", 9, 0, "9"},
        {"prefsFont=Arial\r\nprefsFontSize=40000\r\n", "Arial", 8, 0, "8"},
        {"prefsFont=Arial\r\nprefsFontSize=-3\r\n", "Arial", 8, 0, "8"},
        {"prefsFont=Arial\r\nprefsFontSize=11\r\nprefsFontColour=99999999999\r\n", "Arial", 11, 0, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Harness h;
        h.startWith(c.lines);
        openPrefs(h);
        pressButton(h, "btnPrefsFont");  // cancelled
        ASSERT_EQ(h.services.fontDialogRequests.size(), 1u);
        const tk::FontDialogRequest& asked = h.services.fontDialogRequests[0];
        EXPECT_EQ(asked.faceName, c.face);
        EXPECT_EQ(asked.pointSize, c.points);
        EXPECT_EQ(asked.colour, c.colour);
        EXPECT_EQ(h.key("prefsFontSize"), c.stored);
        EXPECT_EQ(h.messageCount(), 0u);
    }
}
