/*
 * Tests the two placement functions and the Harness-driven placement at start-up and on screen
 * changes. placeForScreen decides landscape or portrait from the primary screen, applies
 * per-orientation offsets and the aspect hide code, and pulls a position back onto a monitor.
 * placeOnNearestWorkArea moves a whole window onto the work area of the monitor it mostly covers.
 * The pure functions are driven by tables of inputs and expected results. The Harness tests change
 * the screen or the monitor list and then advance time so the widget notices.
 */
#include "placement/Placement.h"

#include <gtest/gtest.h>

#include "settings/IniText.h"
#include "settings/ProcessRecord.h"
#include "support/Harness.h"
#include "toolkit/headless/HeadlessWindows.h"
#include "widget/cwPlanet.h"

namespace {
// Fills a PlacementInput in field order: screen size, stored left and top, the two orientation
// flags, the landscape and portrait offset pairs, and the hide code. The monitor list is left
// empty, and these cases then behave as the primary screen alone.
PlacementInput screen(int w, int h, double left, double top, std::string landscape = "0", std::string portrait = "0",
                      std::string lh = "", std::string ly = "", std::string ph = "", std::string py = "",
                      std::string hidden = "0") {
    return {w, h, left, top, landscape, portrait, lh, ly, ph, py, hidden, {}};
}
}  // namespace

TEST(Placement, OrientationOffsetsAndClamps) {
    // Width not greater than height counts as portrait. A negative left becomes 10 and a negative
    // top becomes 0. A left beyond width − 50 becomes width − 150 (1871 → 1770, while 1870 stays),
    // and a top beyond height − 50 becomes height − 150 (1031 → 930).
    struct Case {
        const char* name;
        // Offsets replace the position only when their orientation's flag is "1" and both offsets
        // are non-empty. Hide code 2 hides in landscape only, and 1 hides in portrait.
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
        {"right of the only screen", screen(1920, 1080, 2500, 100), "landscape", 1770, 100, false},
        {"landscape offsets", screen(1920, 1080, 300, 200, "1", "0", "40", "60"), "landscape", 40, 60, false},
        {"landscape empty offset ignored", screen(1920, 1080, 300, 200, "1", "0", "", "60"), "landscape", 300, 200, false},
        {"portrait offsets", screen(1080, 1920, 300, 200, "0", "1", "", "", "70", "80"), "portrait", 70, 80, false},
        {"portrait empty offsets keep place", screen(1080, 1920, 300, 200, "0", "1", "", "", "", ""), "portrait", 300, 200, false},
        {"portrait empty offset ignored", screen(1080, 1920, 300, 200, "0", "1", "", "", "", "80"), "portrait", 300, 200, false},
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

TEST(Placement, KeepsThePlanetOnTheMonitorThatHoldsIt) {
    // A 1920 x 1080 primary screen; a second monitor of 1280 x 1024 to its
    // right, or one of 1920 x 1200 to its left and a little higher.
    const std::vector<tk::MonitorRect> right = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const std::vector<tk::MonitorRect> left = {{0, 0, 1920, 1080}, {-1920, -120, 1920, 1200}};
    const std::vector<tk::MonitorRect> primaryOnly = {{0, 0, 1920, 1080}};
    // The same edge rules apply against the monitor holding the position. On the right monitor
    // (1920–3200 by 0–1024), 3151 becomes 3050 and 975 becomes 874. On the left monitor, -200
    // rises to its top of -120, and -2000 becomes its left plus 10, which is -1910. Once the
    // monitor is gone, the primary's rules apply.
    struct Case {
        const char* name;
        const std::vector<tk::MonitorRect>& monitors;
        double left, top;        // where the planet was left
        double placedLeft, placedTop;
    } cases[] = {
        {"on the right monitor stays", right, 2500, 100, 2500, 100},
        {"near the right monitor's far edge stays", right, 3150, 974, 3150, 974},
        {"past the right monitor's right edge", right, 3151, 100, 3050, 100},
        {"past the right monitor's bottom edge", right, 2500, 975, 2500, 874},
        {"below the shorter right monitor", right, 2500, 1050, 2500, 874},
        {"right monitor unplugged", primaryOnly, 2500, 100, 1770, 100},
        {"right monitor unplugged, far below", primaryOnly, 2500, 3000, 1770, 930},
        {"on the left monitor stays", left, -1500, -100, -1500, -100},
        {"above the left monitor", left, -1500, -200, -1500, -120},
        {"left of the left monitor", left, -2000, 300, -1910, 300},
        {"left monitor unplugged", primaryOnly, -1500, -100, 10, 0},
        {"on the primary with a second monitor", right, 300, 200, 300, 200},
        {"corner past the primary's edges, second monitor beside", right, 1900, 1060, 1770, 930},
        {"primary's bottom edge with a second monitor", right, 100, 1031, 100, 930},
    };
    for (const Case& c : cases) {
        PlacementInput in = screen(1920, 1080, c.left, c.top);
        in.monitors = c.monitors;
        PlacementResult out = placeForScreen(in);
        EXPECT_EQ(out.left, c.placedLeft) << c.name;
        EXPECT_EQ(out.top, c.placedTop) << c.name;
        EXPECT_EQ(out.aspectRatio, "landscape") << c.name << ": the primary screen decides";
    }
}

TEST(Placement, AWindowComesWholeOntoTheWorkAreaOfTheNearestMonitor) {
    // A 1920 x 1080 primary screen with a 40-pixel taskbar along its bottom; a
    // second monitor of 1280 x 1024 to its right, or one to its left, without a
    // taskbar. The window is 600 x 500 unless a case says otherwise.
    const tk::MonitorRect primary{0, 0, 1920, 1080, 0, 0, 1920, 1040};
    const std::vector<tk::MonitorRect> primaryOnly = {primary};
    const std::vector<tk::MonitorRect> right = {primary, {1920, 0, 1280, 1024}};
    const std::vector<tk::MonitorRect> left = {primary, {-1280, 0, 1280, 1024}};
    const std::vector<tk::MonitorRect> taskbarOnTop = {{0, 0, 1920, 1080, 0, 40, 1920, 1040}};
    // A straddling window goes to the monitor it covers more of. At left 1700, 380 of its 600
    // pixels lie on the second monitor, so it moves to 1920. At 1500, 420 lie on the primary, so
    // it moves to 1920 − 600 = 1320. A window larger than the work area goes to the work area's
    // top-left corner.
    struct Case {
        const char* name;
        const std::vector<tk::MonitorRect>& monitors;
        WindowRect window;
        double placedLeft, placedTop;
    } cases[] = {
        {"inside the primary stays", primaryOnly, {100, 100, 600, 500}, 100, 100},
        {"touching the work area's corner stays", primaryOnly, {1320, 540, 600, 500}, 1320, 540},
        {"on the second monitor stays", right, {2200, 200, 600, 500}, 2200, 200},
        {"on the left monitor stays", left, {-1000, 300, 600, 500}, -1000, 300},
        {"second monitor unplugged", primaryOnly, {2200, 200, 600, 500}, 1320, 200},
        {"left monitor unplugged", primaryOnly, {-1000, 300, 600, 500}, 0, 300},
        {"far beyond every monitor", primaryOnly, {6000, 4666, 600, 500}, 1320, 540},
        {"partly off the right edge", primaryOnly, {1500, 100, 600, 500}, 1320, 100},
        {"partly over the taskbar", primaryOnly, {100, 700, 600, 500}, 100, 540},
        {"partly off the bottom of the second monitor", right, {2200, 800, 600, 500}, 2200, 524},
        {"straddling, mostly on the second monitor", right, {1700, 100, 600, 500}, 1920, 100},
        {"straddling, mostly on the primary", right, {1500, 100, 600, 500}, 1320, 100},
        {"negative edges", primaryOnly, {-50, -30, 600, 500}, 0, 0},
        {"under a taskbar along the top", taskbarOnTop, {100, 10, 600, 500}, 100, 40},
        {"larger than the work area", primaryOnly, {300, 200, 2000, 1200}, 0, 0},
        {"larger, far off on an unplugged monitor", primaryOnly, {5000, 3000, 2000, 1200}, 0, 0},
    };
    for (const Case& c : cases) {
        const WindowRect placed = placeOnNearestWorkArea(c.monitors, c.window);
        EXPECT_EQ(placed.left, c.placedLeft) << c.name;
        EXPECT_EQ(placed.top, c.placedTop) << c.name;
        EXPECT_EQ(placed.width, c.window.width) << c.name;
        EXPECT_EQ(placed.height, c.window.height) << c.name;
    }
}

TEST(Placement, APlanetLeftOnASecondMonitorStartsThere) {
    Harness h;
    h.services.monitorList = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    // The leading spaces in the stored values are accepted, and 2600 is kept because it lies on
    // the second monitor.
    h.startWith("maximiseFormX= 2600\r\nmaximiseFormY= 400\r\n");
    EXPECT_EQ(h.planetForm().left(), 2600);
    EXPECT_EQ(h.planetForm().top(), 400);

    // Unplugged, and the primary screen set to 1600 wide: the change brings it back into view.
    h.services.monitorList.clear();
    h.services.screenInfo.widthPixels = 1600;
    // Without a monitor list the 1600-wide primary applies: 2600 is beyond 1600 − 50 and becomes
    // 1450.
    h.advance(2500);
    EXPECT_EQ(h.planetForm().left(), 1450);
    EXPECT_EQ(h.planetForm().top(), 400);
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

// Start-up places the planet from the record that readSettingsFile has just
// filled: the file, however large, is not read again for two of its keys.
TEST(Placement, ThePlanetIsPlacedFromTheRecordWithoutReadingTheFileAgain) {
    Harness h;
    h.startWith("maximiseFormX= 300\r\nmaximiseFormY= 200\r\n");
    // Only the record holds 640 and 360, so the new position shows it came from the record, and
    // the parse counter shows the file was not read.
    settings().maximiseFormX = " 640";
    settings().maximiseFormY = "360";
    const unsigned long long parsesBefore = IniText::parseCount();
    makeVisibleFormElements();
    EXPECT_EQ(IniText::parseCount() - parsesBefore, 0u);
    EXPECT_EQ(h.planetForm().left(), 640);
    EXPECT_EQ(h.planetForm().top(), 360);
}

TEST(Placement, StoredPlaceOffTheScreenIsPulledBack) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\nmaximiseFormX= 2600\r\nmaximiseFormY=-40\r\n");
    ASSERT_TRUE(h.start());
    // The negative top becomes 0, and 2600, beyond the only screen, becomes 1770.
    EXPECT_EQ(h.planetForm().left(), 1770);
    EXPECT_EQ(h.planetForm().top(), 0);
}

TEST(Placement, TurningTheScreenRunsThePlacementOncePerChange) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\nwidgetPortrait=1\r\nportraitHoffset=33\r\n"
                    "portraitYoffset=44\r\naspectHidden=2\r\n");
    ASSERT_TRUE(h.start());
    // aspectHidden=2 hides the planet on the landscape screen it starts on, so its opacity is 0.
    EXPECT_EQ(state().screen.aspectRatio, "landscape");
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);

    h.services.screenInfo.widthPixels = 1080;
    h.services.screenInfo.heightPixels = 1920;
    // One 2500 step is enough for the turn to portrait to apply the offsets 33 and 44 and show the
    // planet.
    h.advance(2500);
    EXPECT_EQ(state().screen.aspectRatio, "portrait");
    EXPECT_EQ(h.planetForm().left(), 33);
    EXPECT_EQ(h.planetForm().top(), 44);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 1) << "portrait does not hide it";

    // Moved by hand; an unchanged screen must not place it again.
    h.planetForm().move(500, 500);
    // A long wait with no screen change leaves the hand-placed position alone.
    h.advance(10000);
    EXPECT_EQ(h.planetForm().left(), 500);
}

namespace {

// Alpha of the planet's middle as last presented.
unsigned planetAlpha(Harness& h) {
    // The top byte of the presented pixel is its alpha.
    return tk::HeadlessWindows::pixel(h.planetForm(), 150, 156) >> 24;
}

void turnScreen(Harness& h, int width, int height) {
    h.services.screenInfo.widthPixels = width;
    h.services.screenInfo.heightPixels = height;
    h.advance(2500);
}

}  // namespace

TEST(Placement, APlanetHiddenByOrientationComesBackWhenTheScreenTurnsBack) {
    Harness h;
    h.startWith("aspectHidden=2\r\nopacity=80\r\ngaugeSize=50\r\n");
    ASSERT_EQ(state().screen.aspectRatio, "landscape");
    EXPECT_EQ(planetAlpha(h), 0u) << "hidden at landscape";

    turnScreen(h, 1080, 1920);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.8);
    EXPECT_GT(planetAlpha(h), 150u) << "painted again at portrait";

    turnScreen(h, 1920, 1080);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);
    EXPECT_EQ(planetAlpha(h), 0u) << "gone again at landscape";
}

TEST(Placement, TurningBackLeavesAPlanetHiddenByTheHideCommandHidden) {
    Harness h;
    h.startWith("aspectHidden=2\r\nopacity=80\r\nhidingTime=0\r\ngaugeSize=50\r\n");
    h.chooseFromMenu("mnuHideWidget");
    turnScreen(h, 1080, 1920);
    // The hide command wins over the orientation. hidingTime=0 is the 60000 that the later advance
    // waits out, after which opacity 0.8 returns.
    EXPECT_TRUE(h.planet().Hidden());
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);
    EXPECT_EQ(planetAlpha(h), 0u);
    h.advance(60000);  // the hide's time is up
    EXPECT_FALSE(h.planet().Hidden());
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.8);
}

TEST(Placement, AChangeUndoneWithinOneTickGoesUnnoticed) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    // At 1900 the planet is beyond 1920 − 50, so any placement would move it to 1770.
    h.planetForm().move(1900, 100);  // would be pulled back if the placement ran
    h.advance(1000);
    h.services.screenInfo.widthPixels = 1024;
    // The width is 1024 for only one 1000 step before returning to 1920, and such a brief change
    // must not start a placement.
    h.advance(1000);
    h.services.screenInfo.widthPixels = 1920;
    h.advance(1000);
    EXPECT_EQ(h.planetForm().left(), 1900);
}
