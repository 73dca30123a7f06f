// A form's twips and points on screen at 100, 125, 150 and 200 % scaling, and
// a form that moves to a monitor of another scaling: what the native side is
// told, read from the headless peers.
#include <gtest/gtest.h>

#include "toolkit/Dpi.h"
#include "toolkit/Form.h"
#include "toolkit/Retired.h"
#include "toolkit/headless/HeadlessServices.h"
#include "toolkit/headless/HeadlessWindows.h"

namespace {

struct DpiTest : ::testing::Test {
    tk::HeadlessServices services;
    tk::HeadlessWindows windows;
    tk::Form form{"dpiForm", "Scaling", {1500, 1200, 9000, 6000}};
    tk::Label* label = nullptr;

    void build(int dpi) {
        services.screenInfo.dpiX = services.screenInfo.dpiY = dpi;
        label = &form.add<tk::Label>(nullptr, "lblRow", tk::Rect{150, 300, 1500, 315}, "Row");
        form.load();
    }
    const tk::HeadlessShown& shown(const tk::Control& control) { return windows.formCounts.shown.at(&control); }
    const tk::PixelRect& window() { return windows.formCounts.formPixels.at(&form); }
};

}  // namespace

TEST(Dpi, TwipsAndPointsBecomeThePixelsOfTheScreensResolution) {
    struct Case {
        int dpi;
        tk::PixelRect label;
        int fontPixels;
        tk::PixelRect window;
    };
    // 9 pt is 12 pixels at 96 dpi; an edge on half a pixel rounds away from zero.
    const Case cases[] = {
        {96, {10, 20, 110, 41}, 12, {100, 80, 700, 480}},
        {120, {13, 25, 138, 51}, 15, {125, 100, 875, 600}},
        {144, {15, 30, 165, 62}, 18, {150, 120, 1050, 720}},
        {192, {20, 40, 220, 82}, 24, {200, 160, 1400, 960}},
    };
    for (const Case& c : cases) {
        tk::HeadlessServices services;
        tk::HeadlessWindows windows;
        services.screenInfo.dpiX = services.screenInfo.dpiY = c.dpi;
        tk::Form form{"dpiForm", "Scaling", {1500, 1200, 9000, 6000}};
        auto& row = form.add<tk::Label>(nullptr, "lblRow", tk::Rect{150, 300, 1500, 315}, "Row");
        form.load();
        const tk::HeadlessShown& shown = windows.formCounts.shown.at(&row);
        EXPECT_EQ(shown.rect, c.label) << c.dpi << " dpi";
        EXPECT_EQ(shown.fontPixels, c.fontPixels) << c.dpi << " dpi";
        EXPECT_EQ(windows.formCounts.formPixels.at(&form), c.window) << c.dpi << " dpi";
        form.unload();
        tk::releaseRetired();
    }
}

// Windows suggests the rectangle at the new resolution: the form keeps its
// twips, and every control and font is shown anew at twice the pixels.
TEST_F(DpiTest, MovedToAMonitorOfTwiceTheScalingEverythingDoublesAndTheTwipsStay) {
    build(96);
    int resizes = 0, dpiChanges = 0;
    form.onResize = [&] { ++resizes; };
    form.onDpiChanged = [&] { ++dpiChanges; };
    ASSERT_EQ(shown(*label).rect, (tk::PixelRect{10, 20, 110, 41}));

    const tk::PixelRect suggested{100, 80, 1300, 880};
    form.userDpiChanged({192, 192}, suggested);
    EXPECT_EQ(form.dpi(), (tk::Dpi{192, 192}));
    EXPECT_EQ(form.rect(), (tk::Rect{1500, 1200, 9000, 6000}));
    EXPECT_EQ(window(), suggested);
    EXPECT_EQ(shown(*label).rect, (tk::PixelRect{20, 40, 220, 82}));
    EXPECT_EQ(shown(*label).fontPixels, 24);
    EXPECT_EQ(resizes, 0) << "the same twips are no resize";
    EXPECT_EQ(dpiChanges, 1);

    // A control made there is made at that resolution.
    auto& later = form.add<tk::Label>(nullptr, "lblLater", tk::Rect{150, 900, 750, 240}, "Later");
    EXPECT_EQ(shown(later).rect, (tk::PixelRect{20, 120, 120, 152}));

    // And back on the first monitor, as it was.
    form.userDpiChanged({96, 96}, {100, 80, 700, 480});
    EXPECT_EQ(shown(*label).rect, (tk::PixelRect{10, 20, 110, 41}));
    EXPECT_EQ(shown(*label).fontPixels, 12);
    EXPECT_EQ(form.rect(), (tk::Rect{1500, 1200, 9000, 6000}));
}

// Title bars and borders do not scale exactly: a suggested size that differs
// in twips is a resize, so the form lays itself out for it.
TEST_F(DpiTest, ASuggestedSizeThatDiffersInTwipsResizesTheForm) {
    build(96);
    int resizes = 0;
    form.onResize = [&] { ++resizes; };
    form.userDpiChanged({144, 144}, {100, 80, 100 + 912, 80 + 606});
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(form.rect(), (tk::Rect{1500, 1200, 9120, 6060}));
    EXPECT_EQ(window(), (tk::PixelRect{100, 80, 1012, 686}));
}

// The place converts at the screen's one resolution, so a form on a 200 %
// monitor right of a 100 % one keeps its place in twips across a reload.
TEST_F(DpiTest, APlaceMeansTheSamePointWhateverTheFormsOwnResolution) {
    const tk::Dpi screen{96, 96}, own{192, 192};
    const tk::Rect twips{30000, 1500, 9000, 6000};
    const tk::PixelRect pixels = tk::outerPixels(twips, screen, own);
    EXPECT_EQ(pixels, (tk::PixelRect{2000, 100, 3200, 900}));
    EXPECT_EQ(tk::outerTwips(pixels, screen, own), twips);
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAsWindowsDoes) {
    EXPECT_EQ(tk::mulDiv(150, 120, 1440), 13);  // 12.5
    EXPECT_EQ(tk::mulDiv(-150, 120, 1440), -13);
    EXPECT_EQ(tk::mulDiv(149, 120, 1440), 12);
    EXPECT_EQ(tk::mulDiv(7, 1, 0), -1);
}
