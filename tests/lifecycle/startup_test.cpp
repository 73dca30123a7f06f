#include <gtest/gtest.h>

#include <filesystem>

#include "menu/TimerForm.h"
#include "settings/ProcessRecord.h"
#include "support/Harness.h"
#include "widget/cwPlanet.h"

namespace fs = std::filesystem;

TEST(Startup, FirstStartCreatesFolderAndFileAndEndsFirstRunMode) {
    Harness h;
    ASSERT_FALSE(fs::exists(h.settingsFolder()));
    ASSERT_TRUE(h.start());

    EXPECT_TRUE(fs::is_directory(h.settingsFolder()));
    // Only firstTimeRun is written, and the theme and tab the opened
    // preferences window applied; the other defaults stay in memory.
    EXPECT_EQ(h.settingsText(),
              "[Software\\Orvelle]\r\nskinTheme=dark\r\nlastSelectedTab=general\r\nfirstTimeRun=false\r\n");
    EXPECT_EQ(settings().firstTimeRun, "false");
    EXPECT_EQ(settings().gaugeSize, "25");
    EXPECT_EQ(settings().windowLevel, "1");
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.25);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 1.0);
    EXPECT_FALSE(h.planet().Locked());
    EXPECT_TRUE(h.planetForm().visible());
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::Normal);
    EXPECT_TRUE(h.services.messageBoxes.empty());
}

TEST(Startup, TimersStartOnlyAfterTheSequence) {
    Harness h;
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.services.isArmed(frmTimer().rotationTimer));
    EXPECT_TRUE(h.services.isArmed(frmTimer().settingsTimer));
    EXPECT_FALSE(h.services.isArmed(frmTimer().revealWidgetTimer));
}

TEST(Startup, UnhideArgumentWritesTheRequestAndEndsTheProcess) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\nmaximiseFormX= 40\r\nmaximiseFormY= 50\r\n");
    EXPECT_FALSE(h.start("unhide"));
    EXPECT_TRUE(h.services.processEnded);
    EXPECT_EQ(h.key("unhide"), "true");
    // The ending copy stores its own position on the way out.
    EXPECT_NE(h.settingsText().find("maximiseFormX= 40\r\n"), std::string::npos) << h.settingsText();
    // Steps after the request never ran: no timers.
    EXPECT_EQ(h.services.armedTimerCount(), 0u);
}

TEST(Startup, UnhideOnAFreshFileLeavesFirstRunModeAlone) {
    Harness h;
    EXPECT_FALSE(h.start("unhide"));
    EXPECT_EQ(h.key("unhide"), "true");
    EXPECT_EQ(h.key("firstTimeRun"), "");
}

TEST(Startup, OnlyTheExactWordUnhideIsTheRequest) {
    for (const char* arguments : {"UNHIDE", "Unhide", " unhide", "unhide ", "unhide now", "-unhide", "x"}) {
        Harness h;
        EXPECT_TRUE(h.start(arguments)) << '"' << arguments << '"';
        EXPECT_FALSE(h.services.processEnded);
        EXPECT_EQ(h.key("unhide"), "") << '"' << arguments << '"';
    }
}

TEST(Startup, FirstTimeRunIsEndedOnlyByTheExactWordTrue) {
    struct Case {
        const char* stored;
        const char* after;
    } cases[] = {{"true", "false"}, {"false", "false"}, {"TRUE", "TRUE"}, {"yes", "yes"}};
    for (const Case& c : cases) {
        Harness h;
        h.writeSettings(std::string("[Software\\Orvelle]\r\nfirstTimeRun=") + c.stored + "\r\n");
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.key("firstTimeRun"), c.after) << c.stored;
    }
}

TEST(Startup, AHiddenWidgetInTheFileComesBackVisible) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nwidgetHidden=1\r\nopacity=60\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(settings().widgetHidden, "0");
    EXPECT_FALSE(h.planet().Hidden());
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.6);
    EXPECT_EQ(h.key("widgetHidden"), "1");  // the file is not rewritten at start
}

TEST(Startup, AnUnwritableRoamingFolderFallsBackToDefaults) {
    Harness h;
    fs::permissions(h.appData, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0) {
        // root writes anywhere: point the roaming folder at a place with no parent instead.
        h.services.specialFolders[26] = (h.root / "missing" / "deeper").string();
    }
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.services.messageBoxes.size(), 1u);
    EXPECT_EQ(h.services.messageBoxes[0].text,
              "Error 76 (Path not found) in procedure getToolSettingsFile of Form modMain");
    EXPECT_EQ(settings().gaugeSize, "25");
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.25);
    fs::permissions(h.appData, fs::perms::owner_all);
}

TEST(Startup, AReloadReadsHandEditsAgain) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\ngaugeSize=40\r\n");
    ASSERT_TRUE(h.start());
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.4);
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\ngaugeSize=60\r\npreventDragging=1\r\n");
    h.planetForm().keyDown(116, 0);  // F5
    h.pump();
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.6);
    EXPECT_TRUE(h.planet().Locked());
    EXPECT_TRUE(h.services.messageBoxes.empty());
}
