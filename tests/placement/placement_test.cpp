#include "placement/Placement.h"

#include <gtest/gtest.h>

#include "lifecycle/ProcessRecord.h"
#include "support/Harness.h"
#include "widget/cwPlanet.h"

namespace {
PlacementInput screen(int w, int h, double left, double top, std::string landscape = "0", std::string portrait = "0",
                      std::string lh = "", std::string ly = "", std::string ph = "", std::string py = "",
                      std::string hidden = "0") {
    return {w, h, left, top, landscape, portrait, lh, ly, ph, py, hidden};
}
}  // namespace

TEST(Placement, OrientationOffsetsAndClamps) {
    struct Case {
        const char* name;
        PlacementInput in;
        const char* aspect;
        double left, top;
        bool hide;
    } cases[] = {
        {"landscape keeps place", screen(1920, 1080, 300, 200), "landscape", 300, 200, false},
        {"portrait", screen(1080, 1920, 300, 200), "portrait", 300, 200, false},
        {"square is portrait", screen(1000, 1000, 300, 200), "portrait", 300, 200, false},
        {"negative left and top", screen(1920, 1080, -20, -20), "landscape", 10, 0, false},
        {"right edge pulled back", screen(1920, 1080, 1871, 100), "landscape", 1770, 100, false},
        {"just inside stays", screen(1920, 1080, 1870, 1030), "landscape", 1870, 1030, false},
        {"bottom edge pulled back", screen(1920, 1080, 100, 1031), "landscape", 100, 930, false},
        {"second monitor", screen(1920, 1080, 2500, 100), "landscape", 1770, 100, false},
        {"landscape offsets", screen(1920, 1080, 300, 200, "1", "0", "40", "60"), "landscape", 40, 60, false},
        {"landscape empty offset ignored", screen(1920, 1080, 300, 200, "1", "0", "", "60"), "landscape", 300, 200, false},
        {"portrait offsets", screen(1080, 1920, 300, 200, "0", "1", "", "", "70", "80"), "portrait", 70, 80, false},
        {"portrait empty offset is 0", screen(1080, 1920, 300, 200, "0", "1", "", "", "", ""), "portrait", 0, 0, false},
        {"hidden in landscape", screen(1920, 1080, 300, 200, "0", "0", "", "", "", "", "2"), "landscape", 300, 200, true},
        {"not hidden in portrait by 2", screen(1080, 1920, 300, 200, "0", "0", "", "", "", "", "2"), "portrait", 300, 200, false},
        {"hidden in portrait", screen(1080, 1920, 300, 200, "0", "0", "", "", "", "", "1"), "portrait", 300, 200, true},
    };
    for (const Case& c : cases) {
        PlacementResult out = placeForScreen(c.in);
        EXPECT_EQ(out.aspectRatio, c.aspect) << c.name;
        EXPECT_EQ(out.left, c.left) << c.name;
        EXPECT_EQ(out.top, c.top) << c.name;
        EXPECT_EQ(out.hide, c.hide) << c.name;
    }
}

TEST(Placement, TwipsPerPixelRoundHalvesToEven) {
    struct Case {
        int dpi, twips;
    } cases[] = {{96, 15}, {120, 12}, {168, 9}, {192, 8}, {144, 10}};
    for (const Case& c : cases) {
        Harness h;
        h.services.screenInfo.dpiX = h.services.screenInfo.dpiY = c.dpi;
        determineScreenDimensions();
        EXPECT_EQ(state().screen.screenTwipsPerPixelX, c.twips) << c.dpi;
        EXPECT_EQ(state().screen.screenWidthTwips, 1920 * c.twips) << c.dpi;
    }
}

TEST(Placement, StartsAtTheStoredPlaceOrTheOrigin) {
    Harness h;
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.planetForm().left(), 0);
    EXPECT_EQ(h.planetForm().top(), 0);
}

TEST(Placement, StoredPlaceOffTheScreenIsPulledBack) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\nmaximiseFormX= 2600\r\nmaximiseFormY=-40\r\n");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.planetForm().left(), 1770);
    EXPECT_EQ(h.planetForm().top(), 0);
}

TEST(Placement, TurningTheScreenRunsThePlacementOncePerChange) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\nwidgetPortrait=1\r\nportraitHoffset=33\r\n"
                    "portraitYoffset=44\r\naspectHidden=2\r\n");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(state().screen.aspectRatio, "landscape");
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);

    h.services.screenInfo.widthPixels = 1080;
    h.services.screenInfo.heightPixels = 1920;
    h.advance(2500);
    EXPECT_EQ(state().screen.aspectRatio, "portrait");
    EXPECT_EQ(h.planetForm().left(), 33);
    EXPECT_EQ(h.planetForm().top(), 44);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0) << "turning back does not raise the opacity";

    // Moved by hand; an unchanged screen must not place it again.
    h.planetForm().move(500, 500);
    h.advance(10000);
    EXPECT_EQ(h.planetForm().left(), 500);
}

TEST(Placement, AChangeUndoneWithinOneTickGoesUnnoticed) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    h.planetForm().move(1900, 100);  // would be pulled back if the placement ran
    h.advance(1000);
    h.services.screenInfo.widthPixels = 1024;
    h.advance(1000);
    h.services.screenInfo.widthPixels = 1920;
    h.advance(1000);
    EXPECT_EQ(h.planetForm().left(), 1900);
}
