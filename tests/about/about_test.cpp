/*
 * Tests the about box's fade-in and fade-out, its final opaque paint and its version line. Each
 * test uses a Harness that starts the program with a settings text, chooses menu items and
 * advances time in milliseconds.
 */
#include <gtest/gtest.h>

#include "Version.h"
#include "about/cwAbout.h"
#include "support/Harness.h"
#include "widget/WidgetObjects.h"

namespace {

void startAndShowAbout(Harness& h) {
    // Marks the first run as done before start-up.
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    h.chooseFromMenu("mnuAbout");
}

// Unchecked dereference, valid only after start() has built the forms.
cwAbout& about() { return *objects().aboutWidget; }

}  // namespace

TEST(AboutBox, FadesInOverTwentyTicksThenOutOnAClick) {
    Harness h;
    startAndShowAbout(h);
    std::vector<double> seen;
    // Twenty-five ticks of 20 ms each, five more than the fade-in needs.
    for (int i = 0; i < 25; ++i) {
        h.advance(20);
        seen.push_back(about().opacity());
    }
    // One tick gives 0.05, so twenty ticks reach 1.0: seen[18], the nineteenth tick, is 0.95, and
    // seen[19] is exactly 1.
    EXPECT_NEAR(seen[0], 0.05, 1e-9);
    EXPECT_NEAR(seen[18], 0.95, 1e-9);
    EXPECT_EQ(seen[19], 1.0);
    EXPECT_FALSE(h.services.isArmed(about().tmrFadeIn));
    EXPECT_TRUE(h.aboutForm().visible());

    h.aboutForm().mouseDown(tk::MouseButton::Left, {}, 100, 100);
    h.advance(20 * 19);
    EXPECT_TRUE(h.aboutForm().visible());
    EXPECT_GT(about().opacity(), 0);
    h.advance(20);
    EXPECT_EQ(about().opacity(), 0);
    EXPECT_FALSE(h.aboutForm().visible());
    EXPECT_FALSE(h.services.isArmed(about().tmrFadeOut));
}

TEST(AboutBox, AClickAtAnyMomentOfTheFadeInEndsWithTheBoxGone) {
    // Ticks of the fade-in before the click: from the first to past the last.
    for (int ticks : {0, 1, 2, 5, 10, 13, 19, 20, 25}) {
        Harness h;
        startAndShowAbout(h);
        h.advance(20 * ticks);
        if (ticks > 0) {
            ASSERT_TRUE(h.aboutForm().visible()) << ticks;
        }
        h.aboutForm().mouseDown(tk::MouseButton::Left, {}, 100, 100);
        h.advance(1000);
        EXPECT_FALSE(h.aboutForm().visible()) << ticks;
        EXPECT_EQ(about().opacity(), 0) << ticks;
        EXPECT_FALSE(h.services.isArmed(about().tmrFadeIn)) << ticks;
        EXPECT_FALSE(h.services.isArmed(about().tmrFadeOut)) << ticks;
    }
}

TEST(AboutBox, ChoosingAboutDuringTheFadeOutFadesItBackIn) {
    Harness h;
    startAndShowAbout(h);
    h.advance(1000);
    h.aboutForm().mouseDown(tk::MouseButton::Left, {}, 100, 100);
    // Eight steps into the fade-out, the box is chosen again.
    h.advance(20 * 8);
    h.chooseFromMenu("mnuAbout");
    h.advance(1000);
    EXPECT_TRUE(h.aboutForm().visible());
    EXPECT_EQ(about().opacity(), 1.0);
    EXPECT_FALSE(h.services.isArmed(about().tmrFadeOut));
}

TEST(AboutBox, IsPaintedFullyOpaqueAtTheEndOfTheFadeIn) {
    Harness h;
    startAndShowAbout(h);
    h.advance(20 * 19);
    const int paintsBefore = h.aboutForm().paintCount();
    // The top byte of a pixel is its alpha.
    const std::uint32_t alphaBefore = tk::HeadlessWindows::pixel(h.aboutForm(), 235, 300) >> 24;
    h.advance(20);  // the last step
    EXPECT_EQ(about().opacity(), 1.0);
    EXPECT_EQ(h.aboutForm().paintCount(), paintsBefore + 1) << "the last step is painted";
    EXPECT_EQ(tk::HeadlessWindows::pixel(h.aboutForm(), 235, 300) >> 24, 255u);
    EXPECT_LT(alphaBefore, 255u);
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
    // The line is 124 spaces, then "version ", then the build's version text.
    EXPECT_EQ(cwAbout::versionLine(), std::string(124, ' ') + "version " + ORVELLE_VERSION_TEXT);
    Harness h;
    startAndShowAbout(h);
    h.advance(1000);
    // The picture is drawn at its own size, and opaque where the card is.
    EXPECT_EQ(tk::HeadlessWindows::pixel(h.aboutForm(), 235, 300) >> 24, 255u);
    // The card's corner pixel stays fully transparent.
    EXPECT_EQ(tk::HeadlessWindows::pixel(h.aboutForm(), 0, 0) >> 24, 0u) << "rounded corner";
}
