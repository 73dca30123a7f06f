#include "widget/cwPlanet.h"

#include <cstdint>

#include "settings/ProcessRecord.h"
#include "settings/ProgramCommands.h"
#include "toolkit/Errors.h"
#include "toolkit/ImageList.h"
#include "toolkit/Text.h"

namespace {
constexpr const char* label = "Class Module cwplanet";
// The stand-in's blue-grey shade, as Windows colour values (red in the low byte).
constexpr std::uint32_t standInLit = 0xC8B4A0;  // RGB(160, 180, 200)
constexpr std::uint32_t standInRim = 0x5A4837;  // RGB(55, 72, 90)
// The planet fills the middle 90.4 % of its picture; the stand-in takes its place.
constexpr double standInSide = cwPlanet::pictureSide * 0.904;
constexpr double standInInset = (cwPlanet::pictureSide - standInSide) / 2;
}

cwPlanet::cwPlanet() = default;

void cwPlanet::Zoom(double newValue) {
    tk::trapped("Zoom", label, [&] {
        if (newValue == zoom_) return;
        zoom_ = newValue > maximumZoom ? maximumZoom : newValue < minimumZoom ? minimumZoom : newValue;
        requestRepaint();
    });
}

void cwPlanet::ZoomDirection(const std::string& newValue) {
    tk::trapped("ZoomDirection", label, [&] {
        if (newValue == zoomDirection_) return;
        zoomDirection_ = newValue;
        requestRepaint();
    });
}

void cwPlanet::opacity(double newValue) {
    // Shows at the next repaint; callers ask for one when they need it.
    tk::trapped("opacity", label, [&] {
        if (newValue != opacity_) opacity_ = newValue;
    });
}

void cwPlanet::Locked(bool newValue) {
    tk::trapped("Locked", label, [&] { locked_ = newValue; });
}

void cwPlanet::Hidden(bool newValue) {
    tk::trapped("Hidden", label, [&] {
        if (newValue == hidden_) return;
        hidden_ = newValue;
        opacity_ = hidden_ ? 0 : tk::leadingNumber(settings().opacity) / 100;
        requestRepaint();
    });
}

void cwPlanet::Draw(tk::DrawingContext& CC, double, double, double mOpacity) {
    tk::trapped("Draw", label, [&] {
        CC.translate(0, 0);
        CC.scale(zoom_, zoom_);
        CC.save();
        // Without its picture the planet still needs a body: something to see,
        // and solid pixels for the mouse to reach its menu and drag it.
        const tk::Image* picture = tk::imageList().find("planet");
        if (picture && picture->drawable())
            CC.drawImage("planet", imageLeft_, imageTop_, pictureSide, pictureSide, mOpacity);
        else
            CC.drawDisc(imageLeft_ + standInInset, imageTop_ + standInInset, standInSide, standInSide, standInLit,
                        standInRim, 0.35, 0.3, mOpacity);
        CC.restore();
    });
}

void cwPlanet::paint(tk::DrawingContext& cc, double width, double height) {
    tk::trapped("W_Paint", label, [&] { Draw(cc, width, height, opacity_); });
}

void cwPlanet::mouseWheel(const tk::WheelTurn& turn, double, double) {
    tk::trapped("W_MouseWheel", label, [&] {
        if (settings().ignoreMouse == "1") return;
        // Ctrl alone, no button held. Alt is not asked about: the wheel's
        // report on Windows does not carry it.
        if (!turn.keys.ctrl || turn.keys.shift || turn.held.any()) return;
        // A notch is one line; lines count towards the user.
        const double step = -turn.notches * 0.02;
        Zoom(zoomDirection_ == "up" ? zoom_ - step : zoom_ + step);
        settings().gaugeSize = tk::plainNumberText(zoom_ * 100);
        putSetting(settings(), "gaugeSize", settings().gaugeSize);
    });
}

void cwPlanet::mouseDown(tk::MouseButton button, tk::Modifiers, double, double) {
    tk::trapped("W_MouseDown", label, [&] {
        if (button == tk::MouseButton::Right) programCommands().showMainMenu();
    });
}
