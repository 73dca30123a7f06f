// Help in the preferences window: ordinary tooltips set and cleared by
// enableTooltips at load and Save, and balloon help on the panels.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "prefs/PrefsDriver.h"

namespace {

// Controls whose tooltip comes with their design, whatever the setting.
const std::set<std::string> designedTooltips{"lblGitHub"};

void expectTooltipsOn(planetPrefs& p, const std::string& context) {
    SCOPED_TRACE(context);
    const struct {
        const char* control;
        const char* text;
    } samples[] = {
        {"imgConfigClicked", "Opens the configuration tab"},
        {"lblWindowButton", "Opens the Window tab"},
        {"btnSave", "Save the changes you have made to the preferences"},
        {"chkEnableTooltips", "Check the box to enable tooltips for all controls on the main program"},
        {"sliOpacity", "Set the transparency of the program. Any change in opacity takes place instantly."},
        {"txtLandscapeHoffset", "Field to hold the horizontal offset for the widget position in landscape mode."},
        {"txtLandscapeVoffset", "Field to hold the vertical offset for the widget position in landscape mode."},
        {"cmbHidingTime", "."},
        {"lblPrefsFontSize", "Choose a font size that fits the text boxes"},
        {"chkEnableResizing", "Provides an alternative method of supporting high DPI screens."},
    };
    for (const auto& s : samples) EXPECT_EQ(p.get<tk::Control>(s.control).tooltipText(), s.text) << s.control;
    EXPECT_NE(p.label("lblAspectHidden").tooltipText().find("Tablets only."), std::string::npos);
    EXPECT_EQ(p.picture("imgAboutClicked").tooltipText(), "") << "keeps its designed tooltip";
}

void expectTooltipsOff(planetPrefs& p, const std::string& context) {
    SCOPED_TRACE(context);
    for (const auto& control : p.controls()) {
        // With tooltips off, every control apart from those in the set must have empty text.
        const std::string expected = designedTooltips.contains(control->name()) ? control->tooltipText() : "";
        EXPECT_EQ(control->tooltipText(), expected) << control->name();
    }
    EXPECT_EQ(p.label("lblGitHub").tooltipText(), "Double Click to visit github");
}

}  // namespace

TEST(PrefsTooltips, LoadingGivesOrTakesAwayEveryTooltipOfTheTable) {
    // Only "1" turns tooltips on, so "true" gives the same result as "0".
    for (const char* setting : {"1", "0", "true"}) {
        Harness h;
        h.startWith(std::string("enableTooltips=") + setting + "\r\n");
        planetPrefs& p = prefsWindow();
        if (std::string(setting) == "1")
            expectTooltipsOn(p, setting);
        else
            expectTooltipsOff(p, setting);
    }
}

// Unticking the box changes nothing until Save; Save applies it, both ways.
TEST(PrefsTooltips, SaveAppliesTheTooltipSetting) {
    Harness h;
    h.startWith("enableTooltips=1\r\n");
    planetPrefs& p = openPrefs(h);
    // Unticking takes effect only through Save, so the tooltips stay until then.
    p.check("chkEnableTooltips").userClick();
    expectTooltipsOn(p, "unticked, not saved");
    pressButton(h, "btnSave");
    expectTooltipsOff(p, "saved off");
    p.check("chkEnableTooltips").userClick();
    pressButton(h, "btnSave");
    expectTooltipsOn(p, "saved on");
}

namespace {

// The balloon for `control`, if one is there now.
const tk::HeadlessWindows::Tooltip* balloonFor(Harness& h, const char* control) {
    // The balloon is found as the tooltip window whose parent is the control's native handle.
    // nullptr means that none is up.
    const tk::NativeHandle handle = prefsWindow().get<tk::Control>(control).handle();
    for (const auto& tip : h.windows.tooltipWindows)
        if (tip.spec.parent == handle) return &tip;
    return nullptr;
}

void pointAt(Harness& h, const char* control) {
    // The pump lets the move handler create or replace the balloon before the test looks for it.
    prefsWindow().get<tk::Control>(control).userMouseMove({}, {}, 120, 120);
    h.pump();
}

}  // namespace

// Every balloon follows "Enable Balloon Tooltips on all Controls *" and never
// the ordinary tooltips' setting.
TEST(PrefsTooltips, EveryBalloonFollowsTheBalloonSettingAlone) {
    const char* withBalloons[] = {"fraGeneral",     "fraGeneralInner",     "fraConfig",        "fraConfigInner",
                                  "fraFonts",       "fraFontsInner",       "fraSounds",        "fraSoundsInner",
                                  "fraPosition",    "fraPositionInner",    "fraDevelopment",   "fraDevelopmentInner",
                                  "fraWindow",      "fraWindowInner",      "fraAbout",         "chkEnableResizing",
                                  "txtPrefsFontCurrentSize"};
    const struct {
        const char* tooltips;
        const char* balloons;
        bool shown;
    } settingsCases[] = {{"1", "1", true}, {"1", "0", false}, {"0", "1", true}, {"0", "0", false}};
    for (const auto& c : settingsCases) {
        SCOPED_TRACE(std::string("enableTooltips=") + c.tooltips + " enableBalloonTooltips=" + c.balloons);
        Harness h;
        h.startWith(std::string("enableTooltips=") + c.tooltips + "\r\nenableBalloonTooltips=" + c.balloons +
                    "\r\n");
        openPrefs(h);
        for (const char* control : withBalloons) {
            pointAt(h, control);
            EXPECT_EQ(balloonFor(h, control) != nullptr, c.shown) << control;
        }
        // Each new balloon replaces the last one, so at most one tooltip window is left.
        EXPECT_LE(h.windows.tooltipWindows.size(), 1u);
    }
}

// The Sounds balloon says where the sounds occur in plain words.
TEST(PrefsTooltips, TheSoundsBalloonSpeaksOfTheProgram) {
    Harness h;
    h.startWith("");
    openPrefs(h);
    pointAt(h, "fraSoundsInner");
    const auto* tip = balloonFor(h, "fraSoundsInner");
    ASSERT_NE(tip, nullptr);
    std::string text = tip->spec.text;
    // The balloon text is wrapped with line breaks, so they are turned into spaces before the
    // words are compared. The search goes on from the replaced position.
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, " ");
    EXPECT_EQ(text,
              "The sound panel allows you to configure the sounds that occur within the program. Some of the "
              "animations have associated sounds, you can control these here..");
}

TEST(PrefsTooltips, ABalloonIsAnInformationBalloonWrappedAtFiftyWithItsDelays) {
    Harness h;
    h.startWith("");
    openPrefs(h);
    pointAt(h, "fraConfigInner");
    const auto* tip = balloonFor(h, "fraConfigInner");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->spec.title, "Help on Configuration");
    // Each line is broken before it passes fifty characters.
    EXPECT_EQ(tip->spec.text,
              "The configuration panel is the location for\noptional configuration items. These items change\n"
              "how planet operates, configure them to suit your\nneeds and your mode of operation.");
    // Icon 1, a balloon shape, no centring, system colours, a 600 ms delay and 7500 ms on screen.
    EXPECT_EQ(tip->spec.icon, 1);
    EXPECT_TRUE(tip->spec.balloon);
    EXPECT_FALSE(tip->spec.centred);
    EXPECT_EQ(tip->spec.backColour, std::nullopt);
    EXPECT_EQ(tip->spec.textColour, std::nullopt);
    EXPECT_EQ(tip->spec.initialDelayMs, 600);
    EXPECT_EQ(tip->spec.displayTimeMs, 7500);
}

// Moving over one panel keeps its balloon; its inner panel, with the same
// words, is another window and gets a balloon of its own.
TEST(PrefsTooltips, MovesOverOnePanelKeepTheBalloonAndAnotherPanelReplacesIt) {
    Harness h;
    h.startWith("");
    openPrefs(h);
    pointAt(h, "fraGeneralInner");
    pointAt(h, "fraGeneralInner");
    pointAt(h, "fraGeneralInner");
    // tooltipWindowsMade counts every window created. Repeated moves over the same control create
    // no new one.
    EXPECT_EQ(h.windows.tooltipWindowsMade, 1);
    pointAt(h, "fraGeneral");
    EXPECT_EQ(h.windows.tooltipWindowsMade, 2);
    // Pointing at the outer panel creates a second window and removes the first, so one remains.
    ASSERT_EQ(h.windows.tooltipWindows.size(), 1u);
    EXPECT_NE(balloonFor(h, "fraGeneral"), nullptr);
    pointAt(h, "fraGeneralInner");
    EXPECT_EQ(h.windows.tooltipWindowsMade, 3);
}

TEST(PrefsTooltips, TickingTheBalloonBoxCountsAtOnceAndClosingRemovesTheBalloon) {
    Harness h;
    h.startWith("enableBalloonTooltips=1\r\n");
    planetPrefs& p = openPrefs(h);
    // The balloon box works without Save: one click stops the balloon, and a second brings it
    // back.
    p.check("chkEnableBalloonTooltips").userClick();  // off, before any Save
    pointAt(h, "fraGeneralInner");
    EXPECT_EQ(balloonFor(h, "fraGeneralInner"), nullptr);
    p.check("chkEnableBalloonTooltips").userClick();
    pointAt(h, "fraGeneralInner");
    EXPECT_NE(balloonFor(h, "fraGeneralInner"), nullptr);

    pressButton(h, "btnCancel");
    // Cancel unloads the window and takes its balloon with it.
    EXPECT_TRUE(h.windows.tooltipWindows.empty());
}

// The About panel's pointer moves still cover the about text's scroll bar.
TEST(PrefsTooltips, TheAboutPanelsBalloonLeavesItsOtherMoveWorkInPlace) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    clickTab(h, "about");
    // Moving over the about text hides the scroll-bar cover. The later move over the panel must
    // show it again as well as the balloon.
    p.text("txtAboutText").userMouseMove({}, {}, 100, 100);
    ASSERT_FALSE(p.frame("fraScrollbarCover").visible());
    pointAt(h, "fraAbout");
    EXPECT_TRUE(p.frame("fraScrollbarCover").visible());
    EXPECT_NE(balloonFor(h, "fraAbout"), nullptr);
}
