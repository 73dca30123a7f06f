#include <gtest/gtest.h>

#include "Version.h"
#include "about/cwAbout.h"
#include "support/Harness.h"
#include "widget/WidgetObjects.h"

namespace {

void startAndShowAbout(Harness& h) {
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    h.chooseFromMenu("mnuAbout");
}

cwAbout& about() { return *objects().aboutWidget; }

}  // namespace

TEST(AboutBox, FadesInOverTwentyTicksThenOutOnAClick) {
    Harness h;
    startAndShowAbout(h);
    std::vector<double> seen;
    for (int i = 0; i < 25; ++i) {
        h.advance(20);
        seen.push_back(about().opacity());
    }
    EXPECT_NEAR(seen[0], 0.05, 1e-9);
    EXPECT_NEAR(seen[18], 0.95, 1e-9);
    EXPECT_EQ(seen[19], 1.0);
    EXPECT_FALSE(h.services.isArmed(about().tmrFadeIn));
    EXPECT_TRUE(h.aboutForm().visible());

    h.aboutForm().mouseDown(tk::ButtonLeft, 0, 100, 100);
    h.advance(20 * 19);
    EXPECT_TRUE(h.aboutForm().visible());
    EXPECT_GT(about().opacity(), 0);
    h.advance(20);
    EXPECT_EQ(about().opacity(), 0);
    EXPECT_FALSE(h.aboutForm().visible());
    EXPECT_FALSE(h.services.isArmed(about().tmrFadeOut));
}

TEST(AboutBox, AClickDuringTheFadeInRunsBothTimers) {
    Harness h;
    startAndShowAbout(h);
    h.advance(100);  // five ticks in
    h.aboutForm().mouseDown(tk::ButtonLeft, 0, 10, 10);
    EXPECT_TRUE(h.services.isArmed(about().tmrFadeIn));
    EXPECT_TRUE(h.services.isArmed(about().tmrFadeOut));
    h.advance(20);  // one step up, one step down
    EXPECT_NEAR(about().opacity(), 0.25, 1e-9);
}

TEST(AboutBox, ShowingAFullBoxAgainStopsAfterOneTick) {
    Harness h;
    startAndShowAbout(h);
    h.advance(1000);
    h.chooseFromMenu("mnuAbout");
    h.advance(20);
    EXPECT_EQ(about().opacity(), 1.0);
    EXPECT_FALSE(h.services.isArmed(about().tmrFadeIn));
}

TEST(AboutBox, VersionLineComesFromTheBuildAndIsDrawnInThePrefsFont) {
    EXPECT_EQ(cwAbout::versionLine(), std::string(124, ' ') + "version " + ORVELLE_VERSION_TEXT);
    Harness h;
    startAndShowAbout(h);
    h.advance(1000);
    // The picture is drawn at its own size; the last repaint of the fade-in is at 0.95.
    EXPECT_NEAR(static_cast<int>(tk::HeadlessWindows::pixel(h.aboutForm(), 235, 300) >> 24), 242, 1);
    EXPECT_EQ(tk::HeadlessWindows::pixel(h.aboutForm(), 0, 0) >> 24, 0u) << "rounded corner";
}
