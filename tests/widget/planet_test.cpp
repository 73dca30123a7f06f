#include <gtest/gtest.h>

#include "settings/ProcessRecord.h"
#include "support/Harness.h"
#include "widget/cwPlanet.h"

namespace {

// A started widget whose file holds the given lines.

}  // namespace

TEST(PlanetZoom, IsClampedAndRepaintsOnlyOnChange) {
    Harness h;
    h.startWith("");
    cwPlanet& planet = h.planet();
    struct Case {
        double set, stored;
    } cases[] = {{2, 1.2}, {0, 0.05}, {0.01, 0.05}, {-1, 0.05}, {0.5, 0.5}, {1.2, 1.2}};
    for (const Case& c : cases) {
        planet.Zoom(c.set);
        EXPECT_DOUBLE_EQ(planet.Zoom(), c.stored) << c.set;
    }
    int before = planet.repaintRequests();
    planet.Zoom(planet.Zoom());
    EXPECT_EQ(planet.repaintRequests(), before);
}

TEST(PlanetWheel, CtrlWheelResizesAndStoresTheSize) {
    // LineOffset is negative when the wheel turns up, away from the user.
    struct Case {
        const char* direction;  // scrollWheelDirection
        const char* size;       // gaugeSize at start
        int mouseKeys, lineOffset;
        const char* stored;     // gaugeSize in the file afterwards
    } cases[] = {
        {"1", "25", 8, +1, "27"},   // "down": turning down enlarges
        {"1", "25", 8, -1, "23"},
        {"0", "25", 8, -1, "27"},   // "up": turning up enlarges
        {"0", "25", 8, +1, "23"},
        {"1", "5", 8, -1, "5"},     // smallest stays smallest
        {"1", "120", 8, +1, "120"}, // largest stays largest
        {"1", "25", 12, +1, "25"},  // Ctrl and Shift: nothing written
        {"1", "25", 0, +1, "25"},   // no key
        {"1", "25", 9, +1, "25"},   // Ctrl with a button held
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("scrollWheelDirection=") + c.direction + "\r\ngaugeSize=" + c.size + "\r\n");
        h.planetForm().mouseWheel(c.mouseKeys, -120 * c.lineOffset, c.lineOffset, 100, 100);
        EXPECT_EQ(h.key("gaugeSize"), c.stored)
            << c.direction << " " << c.size << " keys " << c.mouseKeys << " lines " << c.lineOffset;
        EXPECT_EQ(settings().gaugeSize, c.stored);
    }
}

TEST(PlanetWheel, IgnoredMouseLeavesTheWheelAloneButNotTheMenu) {
    Harness h;
    h.startWith("ignoreMouse=1\r\n");
    h.planetForm().mouseWheel(8, -120, 1, 100, 100);
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.25);
    h.chooseFromMenu("");
    EXPECT_EQ(h.windows.shownMenus.size(), 1u);
}

TEST(PlanetHidden, HidingZeroesOpacityAndShowingRestoresTheSetting) {
    Harness h;
    h.startWith("opacity=60\r\n");
    cwPlanet& planet = h.planet();
    planet.Hidden(true);
    EXPECT_DOUBLE_EQ(planet.opacity(), 0);
    int before = planet.repaintRequests();
    planet.Hidden(false);
    EXPECT_DOUBLE_EQ(planet.opacity(), 0.6);
    EXPECT_EQ(planet.repaintRequests(), before + 1);
    planet.Hidden(false);
    EXPECT_EQ(planet.repaintRequests(), before + 1);
    planet.opacity(0.3);
    EXPECT_EQ(planet.repaintRequests(), before + 1) << "opacity alone does not repaint";
}

TEST(PlanetPixels, TransparentAroundOpaqueInsideHalfAtHalfOpacity) {
    Harness h;
    h.startWith("gaugeSize=100\r\n");
    tk::WidgetForm& form = h.planetForm();
    // At zoom 1 the picture covers (15, 27) to (585, 597).
    const int cx = 15 + 285, cy = 27 + 285;
    EXPECT_EQ(tk::HeadlessWindows::pixel(form, cx, cy) >> 24, 255u);
    EXPECT_EQ(tk::HeadlessWindows::pixel(form, 5, 5) >> 24, 0u);
    EXPECT_EQ(tk::HeadlessWindows::pixel(form, 20, 30) >> 24, 0u) << "the picture's own corner is transparent";
    EXPECT_EQ(tk::HeadlessWindows::pixel(form, 590, 300) >> 24, 0u);

    h.planet().opacity(0.5);
    h.planet().requestRepaint();
    h.pump();
    EXPECT_NEAR(static_cast<int>(tk::HeadlessWindows::pixel(form, cx, cy) >> 24), 128, 2);
}

TEST(PlanetPixels, TheSurfaceFollowsThePictureNotTheWindow) {
    struct Case {
        const char* size;
        int far;  // the picture's far corner: (15 + 570) * zoom, (27 + 570) * zoom
    } cases[] = {{"5", 30}, {"25", 150}, {"120", 717}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("gaugeSize=") + c.size + "\r\n");
        tk::WidgetForm& form = h.planetForm();
        EXPECT_LE(form.surfaceWidth(), c.far) << c.size;
        EXPECT_LE(form.surfaceHeight(), c.far) << c.size;
        EXPECT_GE(form.surfaceHeight(), c.far - 1) << c.size;
        const double box = form.paintedBounds().right * form.paintedBounds().bottom;
        EXPECT_LE(form.surfaceWidth() * form.surfaceHeight(), 1.2 * box) << c.size;
    }
}

TEST(PlanetPixels, AHiddenPlanetPresentsNothing) {
    Harness h;
    h.startWith("");
    h.planet().Hidden(true);
    h.pump();
    EXPECT_EQ(h.planetForm().surfaceWidth(), 0);
}
