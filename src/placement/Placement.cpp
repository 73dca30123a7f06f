#include "placement/Placement.h"

#include <limits>

#include "lifecycle/ProcessRecord.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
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
    next([&] {
        double left = tk::leadingNumber(fGetINISetting(s.settingsSection, "maximiseFormX", s.settingsFile));
        planetForm().move(static_cast<int>(left), planetForm().top());
    });
    next([&] {
        double top = tk::leadingNumber(fGetINISetting(s.settingsSection, "maximiseFormY", s.settingsFile));
        planetForm().move(planetForm().left(), static_cast<int>(top));
    });
    next([] { planetForm().show(); });
}

float twipsPerPixelForDpi(int dotsPerInch) {
    if (dotsPerInch <= 0) return platformTwipsPerPixel;
    return static_cast<float>(72.0 / dotsPerInch * 20);
}

float fTwipsPerPixelX() {
    float twips = platformTwipsPerPixel;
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
        screen.screenTwipsPerPixelX = static_cast<int>(tk::roundHalfEven(fTwipsPerPixelX()));
        screen.screenTwipsPerPixelY = static_cast<int>(tk::roundHalfEven(fTwipsPerPixelY()));
        const tk::ScreenInfo info = tk::services().screen();
        screen.screenHeightPixels = info.heightPixels;
        screen.screenWidthPixels = info.widthPixels;
        const long long heightTwips = 1LL * screen.screenHeightPixels * screen.screenTwipsPerPixelY;
        const long long widthTwips = 1LL * screen.screenWidthPixels * screen.screenTwipsPerPixelX;
        if (heightTwips > std::numeric_limits<int>::max() || widthTwips > std::numeric_limits<int>::max())
            throw tk::RuntimeError(6, "Overflow");
        screen.screenHeightTwips = static_cast<int>(heightTwips);
        screen.screenWidthTwips = static_cast<int>(widthTwips);
        screen.oldScreenHeightPixels = screen.screenHeightPixels;
        screen.oldScreenWidthPixels = screen.screenWidthPixels;
    });
}

PlacementResult placeForScreen(const PlacementInput& in) {
    PlacementResult out;
    const int W = in.screenWidth, H = in.screenHeight;
    out.left = in.left, out.top = in.top;
    out.aspectRatio = W > H ? "landscape" : "portrait";
    if (out.aspectRatio == "landscape") {
        if (in.widgetLandscape == "1" && !in.landscapeHoffset.empty()) {
            out.left = tk::leadingNumber(in.landscapeHoffset);
            out.top = tk::leadingNumber(in.landscapeYoffset);
        }
        out.hide = in.aspectHidden == "2";
    } else {
        if (in.widgetPortrait == "1") {
            out.left = tk::leadingNumber(in.portraitHoffset);
            out.top = tk::leadingNumber(in.portraitYoffset);
        }
        out.hide = in.aspectHidden == "1";
    }
    if (out.left < 0) out.left = 10;
    if (out.top < 0) out.top = 0;
    if (out.left > W - 50) out.left = W - 150;
    if (out.top > H - 50) out.top = H - 150;
    return out;
}

void mainScreen() {
    tk::trapped("mainScreen", label, [] {
        const WidgetSettings& s = settings();
        ScreenValues& screen = state().screen;
        tk::WidgetForm& form = planetForm();
        PlacementResult placed = placeForScreen({screen.screenWidthPixels, screen.screenHeightPixels,
                                                 static_cast<double>(form.left()), static_cast<double>(form.top()),
                                                 s.widgetLandscape, s.widgetPortrait, s.landscapeHoffset,
                                                 s.landscapeYoffset, s.portraitHoffset, s.portraitYoffset,
                                                 s.aspectHidden});
        screen.aspectRatio = placed.aspectRatio;
        // Only ever lowers the opacity; the change shows at the next repaint.
        if (placed.hide) planetWidget().opacity(0);
        form.move(static_cast<int>(placed.left), static_cast<int>(placed.top));
    });
}
