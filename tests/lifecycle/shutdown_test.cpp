/*
 * Checks how the program ends and reloads under the harness. Quitting from the menu or closing
 * from outside stores the window position and ends the process. menuRestart and F5 reread the
 * settings file, show a hidden widget again and restart the timers, leaving no extra windows,
 * timers or images behind. Each case starts from its own settings text and reads back the file,
 * the planet and the harness records.
 */
#include <gtest/gtest.h>

#include "menu/TimerForm.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingsFile.h"
#include "support/Harness.h"
#include "toolkit/Errors.h"
#include "toolkit/ImageList.h"
#include "toolkit/Retired.h"
#include "widget/cwPlanet.h"

TEST(Closing, StoresThePositionWithItsLeadingBlankAndEnds) {
    Harness h;
    h.startWith("maximiseFormX= 100\r\nmaximiseFormY= 200\r\n");
    h.planetForm().move(312, 45);  // a drag whose release stored nothing
    h.chooseFromMenu("mnuQuit");
    EXPECT_TRUE(h.services.processEnded);
    const std::string text = h.settingsText();
    // The stored value keeps a blank after the equals sign, as in "maximiseFormX= 312", and the
    // test looks for that exact text.
    EXPECT_NE(text.find("maximiseFormX= 312\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("maximiseFormY= 45\r\n"), std::string::npos) << text;
}

TEST(Closing, TheNextStartComesUpWhereTheLastEnded) {
    Harness h;
    h.startWith("");
    h.planetForm().move(640, 360);
    h.chooseFromMenu("mnuQuit");
    // The quit set processEnded; clearing it lets the same harness start again on the file the
    // quit wrote.
    h.services.processEnded = false;
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.planetForm().left(), 640);
    EXPECT_EQ(h.planetForm().top(), 360);
}

TEST(Reloading, PicksUpHandEditsAndShowsAHiddenWidget) {
    Harness h;
    h.startWith("hidingTime=3\r\n");
    h.chooseFromMenu("mnuHideWidget");
    h.advance(60000);
    ASSERT_TRUE(h.planet().Hidden());
    sPutINISetting("Software\\Orvelle", "gaugeSize", std::string("80"), h.settingsPath().string());
    h.chooseFromMenu("menuRestart");
    EXPECT_FALSE(h.planet().Hidden());
    // gaugeSize is read as hundredths, so 80 gives a zoom of 0.8, just as 25 gives 0.25.
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.8);
    EXPECT_EQ(h.key("widgetHidden"), "1") << "the file keeps the old flag until a writer runs";
    EXPECT_FALSE(h.services.isArmed(frmTimer().revealWidgetTimer)) << "the count is not resumed";
    EXPECT_EQ(state().revealTicks, 0);
}

TEST(Reloading, TimersTickOnlyOneIntervalAfterTheReload) {
    Harness h;
    h.startWith("");
    h.advance(2000);
    h.chooseFromMenu("menuRestart");
    sPutINISetting("Software\\Orvelle", "unhide", std::string("true"), h.settingsPath().string());
    // The interval counts from the reload, not from the start: 2000 ms had already passed before
    // it, yet the request is still waiting 5999 ms after the reload and is taken at 6000.
    h.advance(5999);
    EXPECT_EQ(h.key("unhide"), "true");
    h.advance(1);
    EXPECT_EQ(h.key("unhide"), "");
}

TEST(Reloading, NoTimerTicksWhileTheReloadRebuildsTheWidget) {
    Harness h;
    h.startWith("hidingTime=0\r\n");  // a hide of 60 s
    h.chooseFromMenu("mnuHideWidget");
    h.advance(50000);
    // Each old timer has work waiting: the screen turned, a request to show
    // the widget, and a hide 10 s from its end.
    h.services.screenInfo.widthPixels = 1080;
    h.services.screenInfo.heightPixels = 1920;
    sPutINISetting("Software\\Orvelle", "unhide", std::string("true"), h.settingsPath().string());
    // The reload's start-up reports missing pictures before it builds the widget,
    // and the user takes half a minute to answer.
    h.services.programFolderPath = h.root.string();
    std::string unhideWhileOpen;
    // The hook clears itself first so it runs once, while the reload's report box is open. It
    // moves the clock 30 s, past the end of the 60 s hide, and samples the request at that moment.
    h.services.whileMessageBoxOpen = [&] {
        h.services.whileMessageBoxOpen = nullptr;
        h.services.advance(30000);
        unhideWhileOpen = h.key("unhide");
    };
    const size_t before = h.messageCount();
    h.chooseFromMenu("menuRestart");
    ASSERT_EQ(h.messageCount(), before + 1) << h.lastMessage();
    EXPECT_NE(h.lastMessage().find("addImagesToImageList"), std::string::npos) << h.lastMessage();
    EXPECT_EQ(unhideWhileOpen, "true") << "an old timer took the request meanwhile";
    EXPECT_EQ(tk::retiredCount(), 0u);
}

TEST(Reloading, AHundredReloadsLeaveNothingBehind) {
    Harness h;
    h.startWith("");
    const int peers = h.windows.peerCount();
    const size_t timers = h.services.armedTimerCount();
    for (int i = 0; i < 100; ++i) {
        h.planetForm().keyDown(tk::Key::F5, {});
        h.pump();
    }
    EXPECT_EQ(h.windows.peerCount(), peers);
    EXPECT_EQ(h.services.armedTimerCount(), timers);
    // After a hundred reloads the image list still holds two images, so a reload does not add to
    // it.
    EXPECT_EQ(tk::imageList().size(), 2u);
    EXPECT_EQ(tk::retiredCount(), 0u);
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(Closing, ClosingTheWindowFromOutsideClosesLikeTheMenu) {
    Harness h;
    h.startWith("");
    h.planetForm().move(77, 88);
    // Closing from outside ends by throwing tk::ProcessEnded, and only after the position has been
    // saved as the menu quit saves it.
    EXPECT_THROW(h.planetForm().close(), tk::ProcessEnded);
    EXPECT_TRUE(h.services.processEnded);
    EXPECT_NE(h.settingsText().find("maximiseFormX= 77\r\n"), std::string::npos);
}
