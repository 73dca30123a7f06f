// Themes of the preferences window: the shade and picture set at load, the
// Theme Colours submenu, and automatic mode following the system's colours.
#include <gtest/gtest.h>

#include <string>

#include "prefs/PrefsDriver.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Text.h"

namespace {

constexpr tk::Colour darkShade = tk::rgb(212, 208, 199), lightShade = tk::rgb(240, 240, 240);
constexpr tk::Colour classicButtonFace = 13160660, modernButtonFace = 15790320;

void chooseFromPrefsMenu(Harness& h, const char* item) {
    h.windows.scriptedMenuChoices.push_back(item);
    // The scripted choice is queued first, and the right click that opens the pop-up menu then
    // takes it. The pump lets the chosen command run.
    prefsWindow().frame("fraGeneralInner").userMouseDown(tk::MouseButton::Right, {}, 100, 100);
    h.pump();
}

// The item is looked up on whichever window is current, so it stays correct after the window is
// reloaded.
tk::MenuItem& menuItem(const char* name) { return prefsWindow().prefsMnuPopmenu.item(name); }

// What a user sees of a theme: the shade on the window, its buttons, boxes,
// labels, frames, sliders and about text (not on fields, lists or pictures),
// the picture set, the check marks, and the theme in the file.
void expectTheme(Harness& h, const std::string& set, const std::string& inFile, const std::string& context) {
    SCOPED_TRACE(context);
    planetPrefs& p = prefsWindow();
    // Only the exact names dark and light are passed here. Any other value means light.
    const tk::Colour shade = set == "dark" ? darkShade : lightShade;
    EXPECT_EQ(p.backColour(), shade);
    for (const char* name : {"btnSave", "chkEnableTooltips", "lblAsterix", "fraGeneral", "fraGeneralInner",
                             "fraAboutButton", "sliGaugeSize", "sliOpacity", "txtAboutText"})
        EXPECT_EQ(p.get<tk::Control>(name).backColour(), shade) << name;
    // No colour is set on fields, lists or pictures, so they keep the system's default.
    for (const char* name : {"txtDblClickCommand", "cmbDebug", "imgGeneral"})
        EXPECT_EQ(p.get<tk::Control>(name).backColour(), std::nullopt) << name;
    // The pictures come at step 600 because resizing is off in these tests.
    EXPECT_NE(p.picture("imgConfig").path().find("config-icon-" + set + "-600.jpg"), std::string::npos);
    EXPECT_NE(p.picture("imgAboutClicked").path().find("about-icon-" + set + "-600-clicked.jpg"), std::string::npos);
    EXPECT_EQ(menuItem("mnuDark").checked, set == "dark");
    EXPECT_EQ(menuItem("mnuLight").checked, set == "light");
    EXPECT_EQ(h.key("skinTheme"), inFile);
}

void expectCaptions(const char* dark, const char* light, const char* automatic) {
    EXPECT_EQ(menuItem("mnuDark").caption, dark);
    EXPECT_EQ(menuItem("mnuLight").caption, light);
    EXPECT_EQ(menuItem("mnuAuto").caption, automatic);
}

}  // namespace

TEST(PrefsTheme, TheStoredThemeGivesItsShadeAndPicturesAndIsWrittenBackAsItWas) {
    const struct {
        const char* lines;
        const char* set;
        const char* inFile;
    } cases[] = {
        {"skinTheme=dark\r\n", "dark", "dark"},
        {"skinTheme=light\r\n", "light", "light"},
        {"skinTheme=Dark\r\n", "light", "Dark"},
        {"skinTheme=sepia\r\n", "light", "sepia"},
        {"", "dark", "dark"},  // not stored: the default
    };
    for (const auto& c : cases) {
        Harness h;
        h.startWith(c.lines);
        expectTheme(h, c.set, c.inFile, c.lines);
        // At load the captions take their first wording, which a menu choice later replaces.
        expectCaptions("High Contrast Theme Enable", "Light Theme Enable", "Auto Theme Selection");
        EXPECT_FALSE(menuItem("mnuAuto").checked);
        EXPECT_FALSE(h.services.isArmed(prefsWindow().themeTimer));
        EXPECT_EQ(h.messageCount(), 0u);
    }
}

TEST(PrefsTheme, TheSubmenuSwitchesThemesAndAutomaticMode) {
    Harness h;
    h.startWith("skinTheme=dark\r\n");
    planetPrefs& p = openPrefs(h);
    // The modern face is set before any automatic choice, so switching to automatic mode finds a
    // light look.
    h.services.buttonFace = modernButtonFace;

    chooseFromPrefsMenu(h, "mnuLight");
    expectTheme(h, "light", "light", "light chosen");
    expectCaptions("Dark Theme Enable", "Light Theme Enabled", "Auto Theme Disabled - Click to Enable");

    chooseFromPrefsMenu(h, "mnuAuto");
    // Switching automatic mode on shows one message and arms the theme timer.
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage(),
              "Auto Theme Selection Enabled. If the o/s theme changes the utility should automatically skin the "
              "utility to suit the theme.");
    EXPECT_TRUE(menuItem("mnuAuto").checked);
    EXPECT_EQ(menuItem("mnuAuto").caption, "Auto Theme Enabled - Click to Disable");
    EXPECT_TRUE(h.services.isArmed(p.themeTimer));

    // A theme chosen by hand ends automatic mode, without a word.
    chooseFromPrefsMenu(h, "mnuDark");
    EXPECT_EQ(h.messageCount(), 1u);
    EXPECT_FALSE(h.services.isArmed(p.themeTimer));
    EXPECT_FALSE(menuItem("mnuAuto").checked);
    expectTheme(h, "dark", "dark", "dark chosen in automatic mode");
    expectCaptions("Dark Theme Enabled", "Light Theme Enable", "Auto Theme Disabled - Click to Enable");

    chooseFromPrefsMenu(h, "mnuAuto");
    chooseFromPrefsMenu(h, "mnuAuto");
    ASSERT_EQ(h.messageCount(), 3u);
    // Choosing automatic mode twice switches it on and then off, and each step adds a message,
    // giving three in all.
    EXPECT_EQ(h.lastMessage(), "Automatic Theme Selection is now Disabled");
    EXPECT_FALSE(h.services.isArmed(p.themeTimer));
    EXPECT_FALSE(menuItem("mnuAuto").checked);
    EXPECT_EQ(menuItem("mnuAuto").caption, "Auto Theme Disabled - Click to Enable");
}

// The classic look, or the classic button face under a visual style, is dark;
// anything else under a visual style is light. The captions name the theme shown.
TEST(PrefsTheme, AutomaticModeChoosesFromTheSystemsLook) {
    const struct {
        bool visualStyles;
        tk::Colour buttonFace;
        const char* set;
    } cases[] = {
        {true, modernButtonFace, "light"},
        {true, darkShade, "light"},  // one step of blue from the classic face
        {true, classicButtonFace, "dark"},
        {false, modernButtonFace, "dark"},
    };
    for (const auto& c : cases) {
        Harness h;
        const std::string set = c.set;
        // Each case starts on the opposite theme, so the automatic choice can be seen as a change.
        h.startWith(std::string("skinTheme=") + (set == "dark" ? "light" : "dark") + "\r\n");
        openPrefs(h);
        h.services.visualStyles = c.visualStyles;
        h.services.buttonFace = c.buttonFace;
        chooseFromPrefsMenu(h, "mnuAuto");
        const std::string context = (c.visualStyles ? "styled, face " : "classic, face ") + std::to_string(c.buttonFace);
        expectTheme(h, set, set, context);
        EXPECT_EQ(settings().skinTheme, set);
        if (set == "dark")
            expectCaptions("Dark Theme Enabled", "Light Theme Enable", "Auto Theme Enabled - Click to Disable");
        else
            expectCaptions("Dark Theme Enable", "Light Theme Enabled", "Auto Theme Enabled - Click to Disable");
    }
}

TEST(PrefsTheme, AutomaticModeFollowsAChangedButtonFaceWithinOneTickAndIdlesOtherwise) {
    Harness h;
    h.startWith("skinTheme=dark\r\n");
    openPrefs(h);
    h.services.buttonFace = modernButtonFace;
    chooseFromPrefsMenu(h, "mnuAuto");
    expectTheme(h, "light", "light", "switched on");

    // Ticks that find the same colour write nothing and change nothing.
    h.writeSettings(tk::replaceAll(h.settingsText(), "skinTheme=light", "skinTheme=untouched"));
    h.advance(30000);
    EXPECT_EQ(h.key("skinTheme"), "untouched");
    EXPECT_EQ(prefsWindow().backColour(), lightShade);

    h.services.buttonFace = classicButtonFace;
    // Once the face changes, the next tick inside this advance switches to dark. No message is
    // added beyond the one from switching on.
    h.advance(10000);
    expectTheme(h, "dark", "dark", "after the classic face came back");
    EXPECT_EQ(h.messageCount(), 1u) << "only the message of switching on";
}

TEST(PrefsTheme, ReopeningLeavesAutomaticModeOffAndShowsTheLastThemeChosen) {
    Harness h;
    h.startWith("skinTheme=dark\r\n");
    openPrefs(h);
    h.services.buttonFace = modernButtonFace;
    chooseFromPrefsMenu(h, "mnuAuto");
    // Cancel unloads the window, and the timer goes with it.
    pressButton(h, "btnCancel");
    ASSERT_EQ(loadedPreferencesWindow(), nullptr);

    openPrefs(h);
    EXPECT_FALSE(h.services.isArmed(prefsWindow().themeTimer));
    EXPECT_FALSE(menuItem("mnuAuto").checked);
    expectCaptions("High Contrast Theme Enable", "Light Theme Enable", "Auto Theme Selection");
    // The automatic choice was light, and reopening shows light, even though the captions return
    // to their first wording.
    expectTheme(h, "light", "light", "reopened");
    h.services.buttonFace = classicButtonFace;
    h.advance(20000);
    // No timer runs after reopening, so the classic face changes nothing.
    EXPECT_EQ(prefsWindow().backColour(), lightShade) << "no automatic mode after reopening";
}
