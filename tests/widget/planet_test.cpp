/*
 * Tests for cwPlanet and its form. They cover zoom clamping and repaint requests, Ctrl + wheel
 * resizing stored as gaugeSize, hiding through opacity, the alpha of rendered pixels and the size
 * of the drawn surface. Pixels are read as 0xAARRGGBB values from the headless window system. The
 * last tests cover the blue-grey disc drawn when the planet picture is missing or unreadable. That
 * disc must still take wheel, drag, menu and double-click input, and a reload must replace it once
 * the picture appears.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "settings/ProcessRecord.h"
#include "support/Harness.h"
#include "widget/cwPlanet.h"

namespace {

namespace fs = std::filesystem;

// A program folder with the about picture and, when given, these bytes as the
// planet's picture.
fs::path programFolder(Harness& h, const std::optional<std::string>& planetBytes) {
    // The images folder is built under the test root, and the about picture is copied there from
    // the source tree. The folder is returned so a test can add the planet picture later.
    const fs::path images = h.root / "program" / "Resources" / "images";
    fs::create_directories(images);
    fs::copy_file(fs::path(ORVELLE_SOURCE_DIR) / "assets" / "Resources" / "images" / "about.png",
                  images / "about.png");
    // std::nullopt leaves the planet picture absent. Any given bytes are written as they are, even
    // if they are no picture.
    if (planetBytes) std::ofstream(images / "Orvelle.png", std::ios::binary) << *planetBytes;
    // Pointing programFolderPath here makes the started program read its pictures from this
    // folder.
    h.services.programFolderPath = (h.root / "program").string();
    return images;
}

// The top byte of an ARGB value: 255 is opaque and 0 is transparent.
std::uint32_t alpha(std::uint32_t argb) { return argb >> 24; }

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
    // Setting the zoom it already has must request no repaint.
    int before = planet.repaintRequests();
    planet.Zoom(planet.Zoom());
    EXPECT_EQ(planet.repaintRequests(), before);
}

TEST(PlanetWheel, CtrlWheelResizesAndStoresTheSize) {
    // A notch up, away from the user, is one line less.
    const tk::Modifiers ctrl{.ctrl = true};
    struct Case {
        const char* direction;  // scrollWheelDirection
        const char* size;       // gaugeSize at start
        tk::WheelTurn turn;
        const char* stored;     // gaugeSize in the file afterwards
        const char* what;
    } cases[] = {
        {"1", "25", {.notches = -1, .keys = ctrl}, "27", "\"down\": turning down enlarges"},
        {"1", "25", {.notches = 1, .keys = ctrl}, "23", "\"down\": turning up shrinks"},
        {"0", "25", {.notches = 1, .keys = ctrl}, "27", "\"up\": turning up enlarges"},
        {"0", "25", {.notches = -1, .keys = ctrl}, "23", "\"up\": turning down shrinks"},
        {"1", "25", {.notches = -2, .keys = ctrl}, "29", "two notches at once"},
        {"1", "5", {.notches = 1, .keys = ctrl}, "5", "smallest stays smallest"},
        {"1", "120", {.notches = -1, .keys = ctrl}, "120", "largest stays largest"},
        {"1", "25", {.notches = -1, .keys = {.shift = true, .ctrl = true}}, "25", "Ctrl and Shift: nothing written"},
        {"1", "25", {.notches = -1}, "25", "no key"},
        {"1", "25", {.notches = -1, .keys = ctrl, .held = {.left = true}}, "25", "Ctrl with a button held"},
        {"1", "25", {.notches = -1, .keys = ctrl, .held = {.middle = true}}, "25", "Ctrl with the wheel pressed"},
        {"1", "25", {.notches = -1, .keys = {.ctrl = true, .alt = true}}, "27", "Alt is not asked about"},
    };
    // Each notch changes gaugeSize by 2, and two notches change it by 4 (25 to 29). Direction "1"
    // enlarges on a negative turn and "0" on a positive one. The size holds at 5 and at 120. Ctrl
    // must be the only key in the test: Shift with it, no key, or a held button writes nothing,
    // while Alt is not looked at.
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("scrollWheelDirection=") + c.direction + "\r\ngaugeSize=" + c.size + "\r\n");
        h.planetForm().mouseWheel(c.turn, 100, 100);
        EXPECT_EQ(h.key("gaugeSize"), c.stored) << c.what;
        // The file and the in-memory settings must agree after the turn.
        EXPECT_EQ(settings().gaugeSize, c.stored) << c.what;
    }
}

TEST(PlanetWheel, IgnoredMouseLeavesTheWheelAloneButNotTheMenu) {
    Harness h;
    h.startWith("ignoreMouse=1\r\n");
    h.planetForm().mouseWheel({.notches = -1, .keys = {.ctrl = true}}, 100, 100);
    // The zoom stays at 0.25, the value of the unchanged size, since zoom is gaugeSize / 100 (size
    // 100 gives zoom 1 below).
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.25);
    // The context menu still opens while mouse input is ignored.
    h.chooseFromMenu("");
    EXPECT_EQ(h.windows.shownMenus.size(), 1u);
}

TEST(PlanetHidden, HidingZeroesOpacityAndShowingRestoresTheSetting) {
    Harness h;
    h.startWith("opacity=60\r\n");
    cwPlanet& planet = h.planet();
    // Hiding sets opacity to 0. Showing restores opacity=60 as 0.6 and requests exactly one
    // repaint. Showing an already shown planet, or setting the opacity directly, requests none.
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
    // Opacity alone requests no repaint, so one is asked for and pumped before the read. 255 * 0.5
    // = 127.5 gives about 128.
    h.planet().requestRepaint();
    h.pump();
    EXPECT_NEAR(static_cast<int>(tk::HeadlessWindows::pixel(form, cx, cy) >> 24), 128, 2);
}

TEST(PlanetPixels, TheSurfaceFollowsThePictureNotTheWindow) {
    struct Case {
        const char* size;
        int far;  // the picture's far corner: (15 + 570) * zoom, (27 + 570) * zoom
    } cases[] = {{"5", 30}, {"25", 150}, {"120", 717}};
    // far is the rounded-up corner. For size 5, 597 * 0.05 = 29.85 gives 30. For size 25, 149.25
    // gives 150. For size 120, 716.4 gives 717. The height may fall one short of far.
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("gaugeSize=") + c.size + "\r\n");
        tk::WidgetForm& form = h.planetForm();
        EXPECT_LE(form.surfaceWidth(), c.far) << c.size;
        EXPECT_LE(form.surfaceHeight(), c.far) << c.size;
        EXPECT_GE(form.surfaceHeight(), c.far - 1) << c.size;
        // This is the area of the painted region measured from the surface's origin. The surface
        // may be at most 20 % larger than it.
        const double box = form.paintedBounds().right * form.paintedBounds().bottom;
        EXPECT_LE(form.surfaceWidth() * form.surfaceHeight(), 1.2 * box) << c.size;
    }
}

TEST(PlanetPixels, AHiddenPlanetPresentsNothing) {
    Harness h;
    h.startWith("");
    h.planet().Hidden(true);
    h.pump();
    // A hidden planet is drawn with a surface 0 wide.
    EXPECT_EQ(h.planetForm().surfaceWidth(), 0);
}

// At zoom 1 the picture's square runs from (15, 27) to (585, 597); the planet in
// it, and so the stand-in, is a disc around (300, 312) of radius about 258.
TEST(PlanetStandIn, WithoutItsPictureThePlanetIsADiscTheMouseReaches) {
    struct Case {
        const char* what;
        std::optional<std::string> planetBytes;
        const char* error;
    } cases[] = {
        {"missing", std::nullopt, "Error 53 (File not found"},
        {"no picture", std::string("not a picture"), "Error 481 (Invalid picture"},
    };
    for (const Case& c : cases) {
        Harness h;
        programFolder(h, c.planetBytes);
        h.startWith("gaugeSize=100\r\nscrollWheelDirection=1\r\ndblClickCommand=notepad.exe\r\n");
        ASSERT_EQ(h.messageCount(), 1u) << c.what;
        // rfind at position 0 returning 0 means the message starts with the expected error.
        EXPECT_EQ(h.lastMessage().rfind(c.error, 0), 0u) << h.lastMessage();
        EXPECT_NE(h.lastMessage().find(") in procedure addImagesToImageList of Module modMain"), std::string::npos);

        tk::WidgetForm& form = h.planetForm();
        const std::uint32_t centre = tk::HeadlessWindows::pixel(form, 300, 312);
        EXPECT_EQ(alpha(centre), 255u) << c.what;
        // The low byte is blue and bits 16 to 23 are red.
        EXPECT_GT(centre & 0xFF, (centre >> 16) & 0xFF) << "blue-grey: more blue than red";
        // (580, 590) lies inside the picture's square but outside the disc. It is about 394 from
        // the centre, against a radius of about 258.
        for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {20, 30}, {580, 590}})
            EXPECT_EQ(alpha(tk::HeadlessWindows::pixel(form, x, y)), 0u) << c.what << " " << x << "," << y;

        h.chooseFromMenu("");
        EXPECT_EQ(h.windows.shownMenus.size(), 1u) << c.what;

        // Growing by 2 % moves the rim past x = 563 on the centre line.
        EXPECT_EQ(alpha(tk::HeadlessWindows::pixel(form, 563, 318)), 0u);
        // At zoom 1.02 the centre moves to about 306, 318 and the radius grows to about 263. x =
        // 563 is then 257 from the centre, inside the disc, where before it was 263 away, outside
        // the radius of 258.
        form.mouseWheel({.notches = -1, .keys = {.ctrl = true}}, 300, 312);
        h.pump();
        EXPECT_EQ(h.key("gaugeSize"), "102") << c.what;
        EXPECT_EQ(alpha(tk::HeadlessWindows::pixel(form, 563, 318)), 255u) << "the disc follows the zoom";

        // A move with the left button reported held drags the window by the pointer's travel: 40,
        // 30 here.
        const int left = form.left(), top = form.top();
        form.mouseMove({}, {}, 300, 300);
        form.mouseMove({.left = true}, {}, 340, 330);
        EXPECT_EQ(form.left(), left + 40) << c.what;
        EXPECT_EQ(form.top(), top + 30) << c.what;

        // The double-click still runs dblClickCommand without the picture.
        form.dblClick();
        EXPECT_EQ(h.services.opened.size(), 1u) << c.what;

        h.advance(1000);
        EXPECT_EQ(h.messageCount(), 1u) << "the missing picture is reported once, not at every repaint";
    }
}

TEST(PlanetStandIn, AReloadThatFindsThePictureShowsItAgain) {
    Harness h;
    // The test starts without the planet picture, so the disc is drawn first.
    const fs::path images = programFolder(h, std::nullopt);
    h.startWith("gaugeSize=100\r\n");
    const std::pair<int, int> points[] = {{300, 312}, {200, 200}, {420, 450}};
    std::vector<std::uint32_t> disc;
    for (auto [x, y] : points) disc.push_back(tk::HeadlessWindows::pixel(h.planetForm(), x, y));
    ASSERT_EQ(alpha(disc[0]), 255u) << "the stand-in is drawn before the reload";

    fs::copy_file(fs::path(ORVELLE_SOURCE_DIR) / "assets" / "Resources" / "images" / "Orvelle.png",
                  images / "Orvelle.png");
    // F5 on the planet form reloads the pictures.
    h.planetForm().keyDown(tk::Key::F5, {});
    h.pump();
    // The one message is the one from start-up. A reload that found every picture adds none.
    EXPECT_EQ(h.messageCount(), 1u) << "the reload found every picture";
    for (size_t i = 0; i < disc.size(); ++i) {
        const std::uint32_t now = tk::HeadlessWindows::pixel(h.planetForm(), points[i].first, points[i].second);
        EXPECT_EQ(alpha(now), 255u) << i;
        // Each sampled point must now be opaque but differ from the disc's pixel there.
        EXPECT_NE(now, disc[i]) << "still the stand-in at " << points[i].first << "," << points[i].second;
    }
}
