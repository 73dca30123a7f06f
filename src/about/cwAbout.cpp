#include "about/cwAbout.h"

#include "Version.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/ImageList.h"

namespace {
constexpr const char* label = "Class Module cwAbout";
constexpr double fadeStep = 0.05;
}  // namespace

cwAbout::cwAbout()
    : tmrFadeIn(*this, 20, [this] { tmrFadeIn_Timer(); }), tmrFadeOut(*this, 20, [this] { tmrFadeOut_Timer(); }) {}

void cwAbout::opacity(double newValue) {
    tk::trapped("opacity", label, [&] {
        if (newValue != opacity_) opacity_ = newValue;
    });
}

void cwAbout::show(bool newValue) {
    tk::trapped("show", label, [&] {
        shown_ = newValue;
        if (newValue) startFade(tmrFadeIn, tmrFadeOut);
    });
}

// One fade at a time: two fades stepping against each other would leave the
// box half-visible for good. The new fade goes on from the present opacity.
void cwAbout::startFade(tk::Timer& starting, tk::Timer& stopping) {
    stopping.setEnabled(false);
    starting.setEnabled(true);
}

void cwAbout::mouseDown(tk::MouseButton, tk::Modifiers, double, double) {
    tk::trapped("W_MouseDown", label, [&] { startFade(tmrFadeOut, tmrFadeIn); });
}

void cwAbout::tmrFadeIn_Timer() {
    tk::trapped("tmrFadeIn_Timer", label, [&] {
        if (form()) form()->show();
        opacity_ += fadeStep;
        if (opacity_ >= 1) {
            opacity_ = 1;
            tmrFadeIn.setEnabled(false);
        }
        // The last step is painted too, or the box would stay just short of opaque.
        requestRepaint();
    });
}

void cwAbout::tmrFadeOut_Timer() {
    tk::trapped("tmrFadeOut_Timer", label, [&] {
        opacity_ -= fadeStep;
        if (opacity_ >= 0) {
            requestRepaint();
            return;
        }
        opacity_ = 0;
        tmrFadeOut.setEnabled(false);
        if (form()) form()->hide();
    });
}

std::string cwAbout::versionLine() {
    return std::string(124, ' ') + "version " + std::to_string(ORVELLE_VERSION_MAJOR) + "." +
           std::to_string(ORVELLE_VERSION_MINOR) + "." + std::to_string(ORVELLE_VERSION_PATCH);
}

void cwAbout::Draw(tk::DrawingContext& CC, double dx, double dy, double mOpacity) {
    tk::trapped("Draw", label, [&] {
        // Width and height 0 draw the picture at its own size.
        if (const tk::Image* picture = tk::imageList().find("about"))
            CC.drawImage("about", pictureLeft_, pictureTop_, picture->width(), picture->height(), mOpacity);
        tk::FontSpec font;
        font.name = settings().prefsFont;
        font.sizePoints = fontSize;
        // Along the bottom of its rectangle, where the card leaves room for it.
        CC.drawText(versionLine(), 0, 0, dx + 350, dy - 390, font, 0xE0D0C0, mOpacity, tk::TextAlign::Left,
                    tk::TextVAlign::Bottom);
    });
}

void cwAbout::paint(tk::DrawingContext& cc, double width, double height) {
    tk::trapped("W_Paint", label, [&] { Draw(cc, width, height, opacity_); });
}
