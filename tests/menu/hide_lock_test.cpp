/*
 * Exercises hiding, unhide requests, locking and the function switch through the test Harness.
 * Each case starts a fresh Harness from a few settings lines and picks context menu items by name.
 * It then advances harness time and checks the planet's state, the keys written back to the
 * settings file, the reveal timer and the sounds the harness services recorded. Hide durations are
 * counted in ticks, so each hide is checked one tick before it ends and again at the moment it
 * ends.
 */
#include <gtest/gtest.h>

#include "menu/TimerForm.h"
#include "settings/SettingsFile.h"
#include "support/Harness.h"
#include "widget/cwPlanet.h"

namespace {


// The second test pairs hidingTime=1, five minutes, with 60 ticks, so one tick is five seconds of
// harness time.
constexpr long long tick = 5000;

}  // namespace

TEST(Hiding, HidesForTheChosenTimeAndComesBack) {
    struct Case {
        const char* hidingTime;
        int ticks;
    } cases[] = {{"0", 12}, {"3", 240}, {"9", 1}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("hidingTime=") + c.hidingTime + "\r\n");
        h.chooseFromMenu("mnuHideWidget");
        EXPECT_TRUE(h.planet().Hidden());
        EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);
        EXPECT_EQ(h.key("widgetHidden"), "1");
        // Stopping one tick short and then taking the last tick pins the reveal to exactly ticks ×
        // 5000, not merely to some point after it.
        h.advance(tick * (c.ticks - 1));
        EXPECT_TRUE(h.planet().Hidden()) << c.hidingTime;
        h.advance(tick);
        EXPECT_FALSE(h.planet().Hidden()) << c.hidingTime;
        EXPECT_DOUBLE_EQ(h.planet().opacity(), 1);
        EXPECT_EQ(h.key("widgetHidden"), "0");
        EXPECT_FALSE(h.services.isArmed(frmTimer().revealWidgetTimer));
    }
}

TEST(Hiding, ASecondHideLastsItsFullTimeAfterARevealFromOutside) {
    struct Case {
        const char* name;
        void (*reveal)(Harness&);
    } cases[] = {
        {"unhide request",
         [](Harness& h) {
             // The request is written straight into the settings file. 6000 of harness time is
             // enough for the widget to read the key and delete it.
             sPutINISetting("Software\\Orvelle", "unhide", std::string("true"), h.settingsPath().string());
             h.advance(6000);
             EXPECT_EQ(h.key("unhide"), "");
         }},
        {"reload", [](Harness& h) { h.chooseFromMenu("menuRestart"); }},
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith("hidingTime=1\r\n");  // 5 minutes, 60 ticks
        h.chooseFromMenu("mnuHideWidget");
        // Both outside reveals come 36 ticks into a 60-tick hide. A countdown left running would
        // end the second hide only 24 ticks in, which the checks below would catch.
        h.advance(36 * tick);
        c.reveal(h);
        ASSERT_FALSE(h.planet().Hidden()) << c.name;
        EXPECT_FALSE(h.services.isArmed(frmTimer().revealWidgetTimer)) << c.name << ": the count stopped";

        h.chooseFromMenu("mnuHideWidget");
        h.advance(59 * tick);
        EXPECT_TRUE(h.planet().Hidden()) << c.name;
        h.advance(tick);
        EXPECT_FALSE(h.planet().Hidden()) << c.name << ": revealed after the full 5 minutes";
        EXPECT_EQ(h.key("widgetHidden"), "0") << c.name;
    }
}

TEST(UnhideRequest, OnlyExactTrueRevealsAndTheKeyGoes) {
    struct Case {
        const char* value;
        bool revealed;
    } cases[] = {{"true", true}, {"True", false}, {"1", false}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith("opacity=70\r\n");
        h.chooseFromMenu("mnuHideWidget");
        sPutINISetting("Software\\Orvelle", "unhide", std::string(c.value), h.settingsPath().string());
        const std::string before = h.settingsText();
        h.advance(6000);
        // Only the exact lower-case value reveals the planet; "True" and "1" leave it hidden and
        // leave the key in the file.
        EXPECT_EQ(!h.planet().Hidden(), c.revealed) << c.value;
        if (c.revealed) {
            EXPECT_EQ(h.key("unhide"), "");
            // opacity=70 in the file is a percentage, so the restored opacity is 0.7.
            EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.7);
            EXPECT_EQ(h.key("widgetHidden"), "0") << "the hide is over";
            EXPECT_FALSE(h.services.isArmed(frmTimer().revealWidgetTimer));
            std::string expected = before;
            // 13 is the length of "unhide=true\r\n" and 14 is the length of "widgetHidden=1". The
            // expected text is the snapshot minus the request line, with the hidden flag flipped,
            // which proves no other key was rewritten.
            expected.erase(expected.find("unhide=true\r\n"), 13);
            expected.replace(expected.find("widgetHidden=1"), 14, "widgetHidden=0");
            EXPECT_EQ(h.settingsText(), expected) << "nothing else changed";
        } else {
            EXPECT_EQ(h.key("unhide"), c.value);
        }
    }
}

TEST(UnhideRequest, WhileVisibleOnlyTheKeyIsRemoved) {
    Harness h;
    h.startWith("");
    sPutINISetting("Software\\Orvelle", "unhide", std::string("true"), h.settingsPath().string());
    h.advance(6000);
    EXPECT_EQ(h.key("unhide"), "");
    EXPECT_FALSE(h.planet().Hidden());
}

TEST(Locking, TogglesWithTheSoundWhenEnabledAndPresent) {
    struct Case {
        const char* lines;
        bool sound;
    } cases[] = {{"enableSounds=1\r\n", true}, {"enableSounds=0\r\n", false}, {"enableSounds=yes\r\n", false}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith(c.lines);
        h.chooseFromMenu("mnuLockWidget");
        EXPECT_TRUE(h.planet().Locked());
        EXPECT_EQ(h.key("preventDragging"), "1");
        h.chooseFromMenu("mnuLockWidget");
        EXPECT_FALSE(h.planet().Locked());
        EXPECT_EQ(h.key("preventDragging"), "0");
        // Two toggles give two sounds only when enableSounds is exactly "1"; both "0" and "yes"
        // count as off.
        ASSERT_EQ(h.services.sounds.size(), c.sound ? 2u : 0u) << c.lines;
        if (c.sound) {
            EXPECT_NE(h.services.sounds[0].find("lock.wav"), std::string::npos);
        }
    }
}

TEST(Locking, AMissingSoundFileIsSilent) {
    Harness h;
    // With the program folder set to the bare test root there is no sound file to find, so the
    // lock works but nothing is played or reported.
    h.services.programFolderPath = h.root.string();
    h.startWith("");
    h.services.messageBoxes.clear();  // the missing pictures were reported at start
    h.chooseFromMenu("mnuLockWidget");
    EXPECT_TRUE(h.planet().Locked());
    EXPECT_TRUE(h.services.sounds.empty());
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(Functions, SwitchOffAndOnWithTheTingOnlyWhenTurningOn) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("mnuSwitchOff");
    EXPECT_EQ(h.key("gaugeFunctions"), "0");
    EXPECT_TRUE(h.services.sounds.empty());
    h.chooseFromMenu("");
    // Index 18 is mnuSwitchOff only because of the row order that the context menu test checks.
    // Choosing an empty name opens the menu without picking anything.
    EXPECT_TRUE(h.windows.shownMenus.back().rows[18].checked);  // mnuSwitchOff
    h.chooseFromMenu("mnuTurnFunctionsOn");
    EXPECT_EQ(h.key("gaugeFunctions"), "1");
    // Switching functions off is silent; only turning them back on plays ting.wav.
    ASSERT_EQ(h.services.sounds.size(), 1u);
    EXPECT_NE(h.services.sounds[0].find("ting.wav"), std::string::npos);
}
