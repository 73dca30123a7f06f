// What each edit in the preferences window does before Save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "menu/MenuForm.h"
#include "menu/TimerForm.h"
#include "prefs/PrefsDriver.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Text.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace fs = std::filesystem;

namespace {

// Opens the window and presses Save once, so Save starts disabled.
planetPrefs& openSaved(Harness& h, const std::string& lines = "") {
    h.startWith(lines);
    planetPrefs& p = openPrefs(h);
    // Saving right after opening clears the pending-change state, so an edit that enables Save can
    // be told apart from the load itself.
    pressButton(h, "btnSave");
    EXPECT_FALSE(saveEnabled());
    return p;
}

// One table row: lines seeds the settings file before the window opens, edit acts on one control
// as a user would, and check inspects the widget, in-memory settings and stored keys afterwards.
struct HandlerCase {
    const char* name;
    const char* lines;
    std::function<void(planetPrefs&)> edit;
    std::function<void(Harness&)> check;
};

}  // namespace

TEST(PrefsHandlers, EachEditEnablesSaveAndActsAtOnceWhereItShould) {
    // Each row runs in its own Harness, so no edit leaks into the next. In these rows aspect
    // position 2 hides the planet at once while position 1 leaves it shown. The taskbar, balloon
    // and mouse boxes change only the in-memory settings.
    const HandlerCase cases[] = {
        {"size slider", "", [](planetPrefs& p) { p.slider("sliGaugeSize").userSetValue(80); },
         [](Harness& h) {
             // The slider zooms the planet at once, 80 giving 0.8, but the gaugeSize key is
             // written only by Save.
             EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.8);
             EXPECT_NE(h.key("gaugeSize"), "80");
         }},
        {"opacity slider", "", [](planetPrefs& p) { p.slider("sliOpacity").userSetValue(40); },
         [](Harness& h) {
             // 40 reaches the planet as 0.4 and the in-memory setting at once. The file keeps its
             // earlier 100 until Save.
             EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.4);
             EXPECT_EQ(settings().opacity, "40");
             EXPECT_EQ(h.key("opacity"), "100");
         }},
        {"wheel direction", "scrollWheelDirection=1\r\n",
         [](planetPrefs& p) { p.combo("cmbScrollWheelDirection").userChoose(0); },
         [](Harness& h) { EXPECT_EQ(h.planet().ZoomDirection(), "up"); }},
        {"taskbar", "showTaskbar=0\r\n", [](planetPrefs& p) { p.check("chkShowTaskbar").userClick(); },
         [](Harness&) { EXPECT_EQ(settings().showTaskbar, "1"); }},
        {"balloons", "enableBalloonTooltips=1\r\n",
         [](planetPrefs& p) { p.check("chkEnableBalloonTooltips").userClick(); },
         [](Harness&) { EXPECT_EQ(settings().enableBalloonTooltips, "0"); }},
        {"ignore mouse", "ignoreMouse=0\r\n", [](planetPrefs& p) { p.check("chkIgnoreMouse").userClick(); },
         [](Harness&) { EXPECT_EQ(settings().ignoreMouse, "1"); }},
        {"hidden in landscape", "aspectHidden=0\r\n", [](planetPrefs& p) { p.combo("cmbAspectHidden").userChoose(2); },
         [](Harness& h) { EXPECT_TRUE(h.planet().Hidden()); }},
        {"hidden in portrait only", "aspectHidden=0\r\n",
         [](planetPrefs& p) { p.combo("cmbAspectHidden").userChoose(1); },
         [](Harness& h) { EXPECT_FALSE(h.planet().Hidden()); }},
        {"lock", "preventDragging=0\r\n", [](planetPrefs& p) { p.check("chkPreventDragging").userClick(); },
         [](Harness& h) {
             // Locking updates the planet, the setting and the menu tick together. It also fills
             // the landscape horizontal offset box with the form's current left, as
             // single-precision text.
             EXPECT_TRUE(h.planet().Locked());
             EXPECT_EQ(settings().preventDragging, "1");
             EXPECT_TRUE(menuForm().item("mnuLockWidget").checked);
             EXPECT_EQ(prefsWindow().text("txtLandscapeHoffset").text(),
                       tk::numberTextSingle(h.planetForm().left()));
         }},
        {"hiding", "", [](planetPrefs& p) { p.check("chkWidgetHidden").userClick(); },
         [](Harness& h) {
             // A hide from the box takes effect at once, arms the reveal timer and writes
             // widgetHidden to the file without waiting for Save.
             EXPECT_TRUE(h.planet().Hidden());
             EXPECT_TRUE(h.services.isArmed(frmTimer().revealWidgetTimer));
             EXPECT_EQ(h.key("widgetHidden"), "1");
         }},
        {"functions", "gaugeFunctions=1\r\n", [](planetPrefs& p) { p.check("chkGaugeFunctions").userClick(); },
         [](Harness& h) {
             // The functions box writes memory and file at once and flips both menu items:
             // switch-off ticked, turn-on unticked.
             EXPECT_EQ(settings().gaugeFunctions, "0");
             EXPECT_EQ(h.key("gaugeFunctions"), "0");
             EXPECT_TRUE(menuForm().item("mnuSwitchOff").checked);
             EXPECT_FALSE(menuForm().item("mnuTurnFunctionsOn").checked);
         }},
        {"start with Windows", "startup=1\r\n", [](planetPrefs& p) { p.check("chkGenStartup").userClick(); },
         [](Harness& h) {
             // Start-up is stored at once, and the latest start-with-system request is the one
             // that turns it off.
             EXPECT_EQ(settings().startup, "0");
             EXPECT_EQ(h.key("startup"), "0");
             ASSERT_FALSE(h.services.startWithSystem.empty());
             EXPECT_FALSE(h.services.startWithSystem.back().on);
         }},
        {"window level only", "windowLevel=1\r\n", [](planetPrefs& p) { p.combo("cmbWindowLevel").userChoose(2); },
         [](Harness& h) {
             // Choosing a window level touches neither the setting nor the form's z-level before
             // Save.
             EXPECT_EQ(settings().windowLevel, "1");
             EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::Normal);
         }},
        {"command text only", "", [](planetPrefs& p) { p.text("txtDblClickCommand").userType("calc.exe"); },
         [](Harness&) { EXPECT_EQ(settings().dblClickCommand, ""); }},
    };
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        planetPrefs& p = openSaved(h, c.lines);
        c.edit(p);
        // Pumping lets work queued by the edit run before the checks.
        h.pump();
        EXPECT_TRUE(saveEnabled());
        c.check(h);
        // No edit in the table may raise a message box.
        EXPECT_EQ(h.messageCount(), 0u);
    }
}

TEST(PrefsHandlers, UnlockingEmptiesTheCurrentAspectsBoxesAndTheMenuLockTicksTheBox) {
    Harness h;
    planetPrefs& p = openSaved(h, "preventDragging=1\r\nportraitHoffset=3\r\n");
    // Unlocking empties both landscape offset boxes but leaves the stored portrait offset 3 in
    // place.
    p.check("chkPreventDragging").userClick();
    EXPECT_FALSE(h.planet().Locked());
    EXPECT_EQ(p.text("txtLandscapeHoffset").text(), "");
    EXPECT_EQ(p.text("txtLandscapeVoffset").text(), "");
    EXPECT_EQ(p.text("txtPortraitHoffset").text(), "3");
    EXPECT_FALSE(menuForm().item("mnuLockWidget").checked);

    // Each menu choice toggles the lock, and the open window's box follows it both ways.
    h.chooseFromMenu("mnuLockWidget");
    EXPECT_TRUE(p.check("chkPreventDragging").checked());
    h.chooseFromMenu("mnuLockWidget");
    EXPECT_FALSE(p.check("chkPreventDragging").checked());
}

TEST(PrefsHandlers, AspectNoneShowsAWidgetHiddenByTheMenu) {
    Harness h;
    planetPrefs& p = openSaved(h, "aspectHidden=2\r\n");
    // With aspect position 2 stored, the menu hide is lifted by choosing position 0, which hides
    // in no aspect.
    h.chooseFromMenu("mnuHideWidget");
    ASSERT_TRUE(h.planet().Hidden());
    p.combo("cmbAspectHidden").userChoose(0);
    EXPECT_FALSE(h.planet().Hidden());
}

TEST(PrefsHandlers, TheOpacitySliderLeavesAHiddenPlanetHiddenAndItComesBackAtTheNewOpacity) {
    Harness h;
    // hidingTime=0 gives a one-minute hide, the length the later hide tests time.
    h.startWith("hidingTime=0\r\nopacity=100\r\n");
    h.chooseFromMenu("mnuHideWidget");
    planetPrefs& p = openPrefs(h);
    p.slider("sliOpacity").userSetValue(40);
    EXPECT_TRUE(h.planet().Hidden());
    // Opacity stays 0 while hidden, even after the slider asked for 40. The new value is applied
    // only when the planet shows again.
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);
    h.advance(60000);  // the hide's time is up
    EXPECT_FALSE(h.planet().Hidden());
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.4);
}

TEST(PrefsHandlers, PositionByPercentDisablesTheFixedPositionRows) {
    Harness h;
    planetPrefs& p = openSaved(h, "widgetLandscape=1\r\nwidgetPortrait=1\r\n");
    const char* rows[] = {"cmbWidgetLandscape", "cmbWidgetPortrait", "txtLandscapeHoffset", "txtLandscapeVoffset",
                          "txtPortraitHoffset", "txtPortraitYoffset"};
    // Position 1 resets both aspect combos to 0 and disables all six fixed-position controls.
    // Position 0 enables them again but does not restore the stored 1s.
    p.combo("cmbWidgetPosition").userChoose(1);
    EXPECT_EQ(p.combo("cmbWidgetLandscape").listIndex(), 0);
    EXPECT_EQ(p.combo("cmbWidgetPortrait").listIndex(), 0);
    for (const char* name : rows) EXPECT_FALSE(p.get<tk::Control>(name).enabled()) << name;
    p.combo("cmbWidgetPosition").userChoose(0);
    for (const char* name : rows) EXPECT_TRUE(p.get<tk::Control>(name).enabled()) << name;
    EXPECT_EQ(p.combo("cmbWidgetLandscape").listIndex(), 0) << "enabling changes no value";
}

TEST(PrefsHandlers, DebugOffShowsAnExampleAndDisablesTheEditorRow) {
    Harness h;
    planetPrefs& p = openSaved(h, "debug=1\r\ndefaultEditor=C:\\src\\Orvelle.sln\r\n");
    const char* row[] = {"txtDefaultEditor", "lblDefaultEditor", "btnDefaultEditor", "lblDefaultEditorNote"};
    for (const char* name : row) EXPECT_TRUE(p.get<tk::Control>(name).enabled()) << name;
    // With debug=1 the editor row starts enabled. Position 0 swaps the box text for an example and
    // disables all four controls.
    p.combo("cmbDebug").userChoose(0);
    // rfind from position 0 matches only at the start, so this checks the text begins with "eg. ".
    EXPECT_EQ(p.text("txtDefaultEditor").text().rfind("eg. ", 0), 0u);
    for (const char* name : row) EXPECT_FALSE(p.get<tk::Control>(name).enabled()) << name;
    // Save keeps the stored project file while the example shows.
    pressButton(h, "btnSave");
    // Save writes the stored project path, not the example on screen.
    EXPECT_EQ(h.key("defaultEditor"), "C:\\src\\Orvelle.sln");
    p.combo("cmbDebug").userChoose(1);
    EXPECT_EQ(p.text("txtDefaultEditor").text(), "C:\\src\\Orvelle.sln");
    for (const char* name : row) EXPECT_TRUE(p.get<tk::Control>(name).enabled()) << name;
}

TEST(PrefsHandlers, BrowsingToAMissingFileOffersToCreateIt) {
    // Runs once per answer. The box and Save take the chosen path either way; only Yes creates the
    // file, and it is created empty.
    for (const tk::MsgAnswer answer : {tk::MsgAnswer::Yes, tk::MsgAnswer::No}) {
        Harness h;
        planetPrefs& p = openSaved(h, "debug=1\r\n");
        const std::string chosen = (h.root / "new file.txt").string();
        h.services.scriptedOpenFile.push_back(chosen);
        // The answer is queued before the press so the confirmation box takes it.
        h.answerNextMessageBox(answer);
        pressButton(h, "btnOpenFile");
        EXPECT_EQ(p.text("txtOpenFile").text(), chosen);
        EXPECT_TRUE(saveEnabled());
        ASSERT_EQ(h.messageCount(), 1u);
        EXPECT_EQ(h.lastMessage(),
                  "The file doesn't currently exist, do you want me to create the chosen file,    -  are you sure?");
        EXPECT_EQ(h.services.messageBoxes.back().buttons, tk::MsgButtons::YesNo);
        EXPECT_EQ(fs::exists(chosen), answer == tk::MsgAnswer::Yes);
        if (answer == tk::MsgAnswer::Yes) {
            EXPECT_EQ(fs::file_size(chosen), 0u);
        }
    }
}

TEST(PrefsHandlers, ACancelledOrExistingChoiceAsksNothing) {
    Harness h;
    planetPrefs& p = openSaved(h, "debug=1\r\ndefaultEditor=C:\\keep.sln\r\n");
    // A cancelled dialog leaves the box and the cleared Save state untouched.
    pressButton(h, "btnDefaultEditor");  // unscripted: cancelled
    EXPECT_EQ(p.text("txtDefaultEditor").text(), "C:\\keep.sln");
    EXPECT_FALSE(saveEnabled());
    // The settings file exists, so choosing it fills the box without any question.
    h.services.scriptedOpenFile.push_back(h.settingsPath().string());
    pressButton(h, "btnDefaultEditor");
    EXPECT_EQ(p.text("txtDefaultEditor").text(), h.settingsPath().string());
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(PrefsHandlers, DebugInfoSaysItIsNotEnabled) {
    Harness h;
    openSaved(h);
    // The info button shows a single box with only an OK button.
    pressButton(h, "btnAboutDebugInfo");
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage(), "The debug mode is not yet enabled.");
    EXPECT_EQ(h.services.messageBoxes.back().buttons, tk::MsgButtons::Ok);
}

// A stored position is the list position: 0 means below all other windows.
TEST(PrefsHandlers, WindowLevelPositionsMatchTheirMeaning) {
    Harness h;
    planetPrefs& p = openSaved(h, "windowLevel=0\r\n");
    // Stored position 0 shows the "keep below" entry, so list positions and stored values match.
    EXPECT_EQ(p.combo("cmbWindowLevel").text(), "Keep below all other windows");
    p.combo("cmbWindowLevel").userChoose(2);
    // Save stores position 2 as "2" and puts the form top-most.
    pressButton(h, "btnSave");
    EXPECT_EQ(h.key("windowLevel"), "2");
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::TopMost);
}

// A hide from the "Hiding Widget *" box counts its full time, however an
// earlier hide ended; a hide under way is not stretched by the window's load
// ticking the box. The hiding time is one minute: twelve 5-second ticks.
TEST(PrefsHandlers, EveryHideFromTheBoxCountsItsFullTime) {
    struct Case {
        const char* name;
        // Each case ends its earlier hide from the box, so the hide under test starts with nothing
        // left running.
        std::function<void(Harness&, planetPrefs&)> earlierHide;  // ends the way the case says
    } cases[] = {
        {"earlier hide from the box ended from the box",
         [](Harness& h, planetPrefs& p) {
             p.check("chkWidgetHidden").userClick();
             // The box's hide is ended at 30 s, half its minute.
             h.advance(30000);
             p.check("chkWidgetHidden").userClick();
         }},
        {"earlier hide from the menu ended from the box",
         [](Harness& h, planetPrefs& p) {
             h.chooseFromMenu("mnuHideWidget");
             p.check("chkWidgetHidden").setChecked(true);  // the box follows the stored setting
             // The menu's hide is 45 s into its minute when the box ends it.
             h.advance(45000);
             p.check("chkWidgetHidden").userClick();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        planetPrefs& p = openSaved(h, "hidingTime=0\r\n");
        c.earlierHide(h, p);
        ASSERT_FALSE(h.planet().Hidden());
        p.check("chkWidgetHidden").userClick();
        // Hidden at 55 s and shown at 60 s proves the new hide counted a full minute. No time left
        // over from the earlier hide, 30 or 45 s, was carried in.
        h.advance(55000);
        EXPECT_TRUE(h.planet().Hidden()) << "still hidden at 55 s";
        h.advance(5000);
        EXPECT_FALSE(h.planet().Hidden()) << "shown at one minute";
        // The reveal writes widgetHidden back to "0" in the file.
        EXPECT_EQ(h.key("widgetHidden"), "0");
    }
}

TEST(PrefsHandlers, LoadingTheWindowDuringAHideLeavesItsCount) {
    Harness h;
    h.startWith("hidingTime=0\r\n");
    pressButton(h, "btnCancel");  // hides nothing; the window is loaded afresh below
    h.chooseFromMenu("mnuHideWidget");
    // The menu's hide has run 30 s before the window opens.
    h.advance(30000);
    planetPrefs& p = openPrefs(h);
    // Loading ticks the box, which must not restart the count: 25 s more is still hidden, and the
    // sixtieth second shows it.
    EXPECT_TRUE(p.check("chkWidgetHidden").checked());
    h.advance(25000);
    EXPECT_TRUE(h.planet().Hidden());
    h.advance(5000);
    EXPECT_FALSE(h.planet().Hidden()) << "the menu's hide ends one minute after it began";
}

// The two boxes of the General tab carry the asterisk: a change is stored at
// once, the Run value too, and Close keeps it. Opening the window stores
// nothing, even for a value the box cannot show.
TEST(PrefsHandlers, TheGeneralBoxesTakeEffectAtOnceAndCloseKeepsThem) {
    // "2" is neither ticked nor unticked; the box shows it unticked and loading writes nothing
    // back.
    for (const char* stored : {"1", "0", "2"}) {
        SCOPED_TRACE(stored);
        Harness h;
        h.startWith(std::string("startup=") + stored + "\r\ngaugeFunctions=" + stored + "\r\n");
        planetPrefs& p = openPrefs(h);
        // Filling the boxes on load makes no start-up request.
        EXPECT_TRUE(h.services.startWithSystem.empty()) << "filling changes no start-up";
        EXPECT_EQ(h.key("startup"), stored);
        EXPECT_EQ(h.key("gaugeFunctions"), stored);
        const bool wasOn = std::string(stored) == "1";
        EXPECT_EQ(p.check("chkGenStartup").checked(), wasOn);

        p.check("chkGenStartup").userClick();
        p.check("chkGaugeFunctions").userClick();
        // Both clicks were stored when made, so Cancel keeps them. The single start-up request
        // names the program folder plus the executable.
        pressButton(h, "btnCancel");
        ASSERT_EQ(h.services.startWithSystem.size(), 1u);
        EXPECT_EQ(h.services.startWithSystem[0].on, !wasOn);
        EXPECT_EQ(h.services.startWithSystem[0].program, h.services.programFolderPath + "\\Orvelle.exe");
        // A box that showed unticked becomes "1" after a click, stored "2" included.
        EXPECT_EQ(h.key("startup"), wasOn ? "0" : "1");
        EXPECT_EQ(h.key("gaugeFunctions"), wasOn ? "0" : "1");
        EXPECT_EQ(menuForm().item("mnuTurnFunctionsOn").checked, !wasOn);
        EXPECT_EQ(h.messageCount(), 0u);

        // The window opens on what was stored; Save writes the Run value again.
        planetPrefs& again = openPrefs(h);
        // The reopened window shows the values the clicks stored.
        EXPECT_EQ(again.check("chkGenStartup").checked(), !wasOn);
        EXPECT_EQ(again.check("chkGaugeFunctions").checked(), !wasOn);
        pressButton(h, "btnSave");
        ASSERT_EQ(h.services.startWithSystem.size(), 2u);
        // Save issues a second start-up request with the same on flag as the click's.
        EXPECT_EQ(h.services.startWithSystem[1].on, h.services.startWithSystem[0].on);
    }
}
