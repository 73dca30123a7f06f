// A copy started while another runs hands over to it: the "unhide" request in
// the file, a ring, and no window of its own. The running copy answers a ring
// at once.
#include <gtest/gtest.h>

#include "settings/SettingsFile.h"
#include "support/Harness.h"
#include "widget/cwPlanet.h"

namespace {

const std::string kStored = "[Software\\Orvelle]\r\nfirstTimeRun=false\r\nmaximiseFormX= 40\r\nmaximiseFormY= 50\r\n";

// What a later copy leaves in the file before it rings.
void leaveRequest(const Harness& h) {
    sPutINISetting("Software\\Orvelle", "unhide", std::string("true"), h.settingsPath().string());
}

}  // namespace

TEST(LaterCopy, LeavesTheRequestRingsAndEndsWithoutAWindow) {
    // A second start from the launcher and "unhide" hand over alike.
    for (const char* arguments : {"", "unhide", "x"}) {
        Harness h;
        h.services.anotherCopyRunning = true;
        h.writeSettings(kStored);
        EXPECT_FALSE(h.start(arguments)) << '"' << arguments << '"';
        EXPECT_TRUE(h.services.processEnded);
        // The request and nothing else: the running copy's place is its own.
        EXPECT_EQ(h.settingsText(), kStored + "unhide=true\r\n");
        EXPECT_EQ(h.services.ringsGiven, 1);
        EXPECT_EQ(h.windows.peerCount(), 0) << "no planet window, not even for a moment";
        EXPECT_EQ(h.services.armedTimerCount(), 0u);
        EXPECT_TRUE(h.services.messageBoxes.empty());
    }
}

TEST(LaterCopy, OnAFreshFolderLeavesOnlyTheRequest) {
    Harness h;
    h.services.anotherCopyRunning = true;
    EXPECT_FALSE(h.start());
    EXPECT_EQ(h.settingsText(), "[Software\\Orvelle]\r\nunhide=true\r\n");
}

TEST(LaterCopy, TheFirstCopyClaimsAndStarts) {
    Harness h;
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.services.onLaterCopy);
    EXPECT_EQ(h.services.ringsGiven, 0);
    EXPECT_TRUE(h.planetForm().visible());
}

TEST(LaterCopy, ARingShowsTheHiddenPlanetAtOnceAndBringsItToTheFrontOfItsLevel) {
    struct Case {
        const char* windowLevel;
        tk::ZLevel level;
    } cases[] = {{"0", tk::ZLevel::Bottom}, {"1", tk::ZLevel::Normal}, {"2", tk::ZLevel::TopMost}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("windowLevel=") + c.windowLevel + "\r\n");
        h.chooseFromMenu("mnuHideWidget");
        ASSERT_TRUE(h.planet().Hidden());
        leaveRequest(h);
        h.windows.levelsApplied.clear();
        const long long before = h.services.now();
        h.services.onLaterCopy();
        h.pump();
        EXPECT_EQ(h.services.now(), before);
        EXPECT_FALSE(h.planet().Hidden()) << c.windowLevel;
        EXPECT_EQ(h.key("unhide"), "");
        EXPECT_EQ(h.planetForm().zLevel(), c.level);
        ASSERT_EQ(h.windows.levelsApplied.size(), 1u);
        EXPECT_EQ(h.windows.levelsApplied[0], &h.planetForm());
        EXPECT_TRUE(h.services.messageBoxes.empty());
    }
}

TEST(LaterCopy, ARingAloneRevealsNothing) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("mnuHideWidget");
    h.services.onLaterCopy();
    h.pump();
    EXPECT_TRUE(h.planet().Hidden()) << "the request in the file is what shows the planet";
}

TEST(LaterCopy, ARingAfterAReloadReachesTheNewPlanet) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("menuRestart");
    h.chooseFromMenu("mnuHideWidget");
    leaveRequest(h);
    h.services.onLaterCopy();
    h.pump();
    EXPECT_FALSE(h.planet().Hidden());
    EXPECT_EQ(h.key("unhide"), "");
}
