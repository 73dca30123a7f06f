/*
 * Creates the planet's host window on the first display and moves it to its stored place. It also
 * measures the screen in pixels and twips and, on each size change, places the planet for
 * landscape or portrait. placeForScreen, monitorHolding, placeOnNearestWorkArea and
 * twipsPerPixelForDpi are pure calculations. mainScreen feeds placeForScreen from the settings,
 * the shared screen state and the monitor list, then applies the result to the form and the
 * planet's opacity. determineScreenDimensions sets the "old" size that the rotation timer later
 * compares against.
 */
#include "placement/Placement.h"

#include <algorithm>
#include <limits>

#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
// This is the form label used for the errors these routines report.
constexpr const char* label = "Module Module1";
// Used when the screen's own figures cannot be had.
constexpr float platformTwipsPerPixel = 15;
}  // namespace

void createFormOnCurrentDisplay() {
    tk::ResumeNext("createFormOnCurrentDisplay", "Module modMain")([] {
        const tk::ScreenInfo display = tk::services().screen();
        objects().widgetHost.InitAndShowAsFreeForm(display.display1Left, display.display1Top, 1000, 1000,
                                                   "planet Widget");
    });
}

void makeVisibleFormElements() {
    tk::ResumeNext next{"makeVisibleFormElements", label};
    const WidgetSettings& s = settings();
    // readSettingsFile has just put both keys into the record, and nothing writes them before this.
    next([&] { planetForm().move(static_cast<int>(tk::leadingNumber(s.maximiseFormX)), planetForm().top()); });
    // X and Y are moved in separate steps, each keeping the form's current other coordinate, so a
    // bad X value does not stop the Y move.
    next([&] { planetForm().move(planetForm().left(), static_cast<int>(tk::leadingNumber(s.maximiseFormY))); });
    next([] { planetForm().show(); });
}

float twipsPerPixelForDpi(int dotsPerInch) {
    // A zero or negative dpi falls back to 15 rather than dividing by it.
    if (dotsPerInch <= 0) return platformTwipsPerPixel;
    // 72 / dpi * 20 equals 1440 / dpi. For example, 96 dpi gives 15, 120 gives 12 and 144 gives
    // 10.
    return static_cast<float>(72.0 / dotsPerInch * 20);
}

float fTwipsPerPixelX() {
    float twips = platformTwipsPerPixel;
    // If the screen query throws, the error is reported and the fallback of 15 is returned.
    tk::trapped("fTwipsPerPixelX", label, [&] { twips = twipsPerPixelForDpi(tk::services().screen().dpiX); });
    return twips;
}

float fTwipsPerPixelY() {
    float twips = platformTwipsPerPixel;
    tk::trapped("fTwipsPerPixelY", label, [&] { twips = twipsPerPixelForDpi(tk::services().screen().dpiY); });
    return twips;
}

void determineScreenDimensions() {
    tk::trapped("determineScreenDimensions", "Form dock", [] {
        ScreenValues& screen = state().screen;
        // The twips are rounded half to even. For example, 576 dpi gives 2.5, which rounds to 2.
        screen.screenTwipsPerPixelX = static_cast<int>(tk::roundHalfEven(fTwipsPerPixelX()));
        screen.screenTwipsPerPixelY = static_cast<int>(tk::roundHalfEven(fTwipsPerPixelY()));
        const tk::ScreenInfo info = tk::services().screen();
        screen.screenHeightPixels = info.heightPixels;
        screen.screenWidthPixels = info.widthPixels;
        // The product is taken in 64 bits so that an int overflow can be detected. For example,
        // 1920 pixels at 15 twips gives 28800.
        const long long heightTwips = 1LL * screen.screenHeightPixels * screen.screenTwipsPerPixelY;
        const long long widthTwips = 1LL * screen.screenWidthPixels * screen.screenTwipsPerPixelX;
        if (heightTwips > std::numeric_limits<int>::max() || widthTwips > std::numeric_limits<int>::max())
            throw tk::RuntimeError(6, "Overflow");
        screen.screenHeightTwips = static_cast<int>(heightTwips);
        screen.screenWidthTwips = static_cast<int>(widthTwips);
        // Seeding the old size here means the first rotation tick sees no change unless the screen
        // really moved.
        screen.oldScreenHeightPixels = screen.screenHeightPixels;
        screen.oldScreenWidthPixels = screen.screenWidthPixels;
    });
}

tk::MonitorRect monitorHolding(const std::vector<tk::MonitorRect>& monitors, double x, double y) {
    tk::MonitorRect best;
    // With no monitors, the default-built MonitorRect is returned.
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const tk::MonitorRect& m : monitors) {
        // Distance from the point to the rectangle: 0 inside it.
        const double dx = std::max({m.left - x, 0.0, x - (m.left + m.width - 1)});
        const double dy = std::max({m.top - y, 0.0, y - (m.top + m.height - 1)});
        const double distance = dx * dx + dy * dy;
        // Distances are compared squared, and only a strictly smaller one wins, so on a tie the
        // first monitor in the list is kept.
        if (distance < bestDistance) best = m, bestDistance = distance;
    }
    return best;
}

WindowRect placeOnNearestWorkArea(const std::vector<tk::MonitorRect>& monitors, WindowRect window) {
    if (monitors.empty()) return window;
    const tk::MonitorRect area =
        monitorHolding(monitors, window.left + window.width / 2, window.top + window.height / 2).workArea();
    // Into [start, start + length - size], the start winning when it is too long.
    const auto fit = [](double position, double size, int start, int length) {
        // For example, a 300-wide window at 1800 on a work area from 0 with length 1920 ends at
        // 1620. A 2000-wide window gives an upper bound of -80, which the max raises to 0.
        return std::max<double>(start, std::min(position, static_cast<double>(start) + length - size));
    };
    window.left = fit(window.left, window.width, area.left, area.width);
    window.top = fit(window.top, window.height, area.top, area.height);
    return window;
}

PlacementResult placeForScreen(const PlacementInput& in) {
    PlacementResult out;
    const int W = in.screenWidth, H = in.screenHeight;
    out.left = in.left, out.top = in.top;
    // A square screen counts as portrait.
    out.aspectRatio = W > H ? "landscape" : "portrait";
    // An empty offset means none was stored: the window keeps its place.
    if (out.aspectRatio == "landscape") {
        // Only the horizontal offset's emptiness is checked. The vertical offset is read whenever
        // the horizontal one is present.
        if (in.widgetLandscape == "1" && !in.landscapeHoffset.empty()) {
            out.left = tk::leadingNumber(in.landscapeHoffset);
            out.top = tk::leadingNumber(in.landscapeYoffset);
        }
        // Landscape is hidden when aspectHidden is "2", and portrait when it is "1".
        out.hide = in.aspectHidden == "2";
    } else {
        if (in.widgetPortrait == "1" && !in.portraitHoffset.empty()) {
            out.left = tk::leadingNumber(in.portraitHoffset);
            out.top = tk::leadingNumber(in.portraitYoffset);
        }
        out.hide = in.aspectHidden == "1";
    }
    const tk::MonitorRect m =
        in.monitors.empty() ? tk::MonitorRect{0, 0, W, H} : monitorHolding(in.monitors, out.left, out.top);
    const int right = m.left + m.width, bottom = m.top + m.height;
    // The bounds push the window back by a fixed amount rather than to the edge. For example, on a
    // monitor from 0 to 1920 wide, left 1900 exceeds 1870 and becomes 1770, while left -5 becomes
    // 10.
    if (out.left < m.left) out.left = m.left + 10;
    if (out.top < m.top) out.top = m.top;
    if (out.left > right - 50) out.left = right - 150;
    if (out.top > bottom - 50) out.top = bottom - 150;
    return out;
}

namespace {

// Orientation hides the planet through its opacity, or through `Hidden` when
// the preferences' aspect list hid it. When the orientation no longer hides
// it, it comes back at its set opacity, unless the hide command is hiding it
// (that command's reveal restores the planet itself).
void showForOrientation(bool hide) {
    cwPlanet& planet = planetWidget();
    bool& hiddenByOrientation = state().screen.hiddenByOrientation;
    // The hide command counts as active only when widgetHidden is exactly "1".
    const bool hideCommand = settings().widgetHidden == "1";
    if (hide) {
        hiddenByOrientation = true;
        planet.opacity(0);
    } else if (hiddenByOrientation || (planet.Hidden() && !hideCommand)) {
        hiddenByOrientation = false;
        if (hideCommand) return;
        planet.Hidden(false);
        // The opacity setting is a percentage. For example, "75" gives 0.75.
        planet.opacity(tk::leadingNumber(settings().opacity) / 100);
    } else {
        // When nothing changes, no repaint is requested.
        return;
    }
    // A layered window repaints only on request.
    planet.requestRepaint();
}

}  // namespace

void mainScreen() {
    tk::trapped("mainScreen", label, [] {
        const WidgetSettings& s = settings();
        ScreenValues& screen = state().screen;
        tk::WidgetForm& form = planetForm();
        // The screen size comes from the shared state, which the rotation timer or
        // determineScreenDimensions keeps up to date. The form's current position is where the
        // placement starts from.
        PlacementResult placed = placeForScreen({screen.screenWidthPixels, screen.screenHeightPixels,
                                                 static_cast<double>(form.left()), static_cast<double>(form.top()),
                                                 s.widgetLandscape, s.widgetPortrait, s.landscapeHoffset,
                                                 s.landscapeYoffset, s.portraitHoffset, s.portraitYoffset,
                                                 s.aspectHidden, tk::services().monitors()});
        screen.aspectRatio = placed.aspectRatio;
        // The opacity is set before the move, and the doubles are truncated to whole pixels for
        // the move.
        showForOrientation(placed.hide);
        form.move(static_cast<int>(placed.left), static_cast<int>(placed.top));
    });
}
