/*
 * Applies parts of the settings record to the running widget: images go into the shared image
 * list, the planet form gets its z-level, and the tooltip gets its text and font. Each function
 * runs its body inside tk::trapped, with its own name and a module label.
 */
#include "widget/ApplySettings.h"

#include <cstdlib>

#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/ImageList.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"
#include "toolkit/WindowSystem.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
constexpr const char* mainLabel = "Module modMain";
}

void addImagesToImageList() {
    tk::trapped("addImagesToImageList", mainLabel, [] {
        const std::string folder = tk::services().programFolder();
        tk::imageList().add("about", folder + "\\Resources\\images\\about.png");
        // The first frame shows the planet: its decoding overlaps the rest of start-up.
        tk::imageList().add("planet", folder + "\\Resources\\images\\Orvelle.png", tk::Decode::Soon);
    });
}

void setWindowZordering() {
    tk::trapped("setWindowZordering", mainLabel, [] {
        tk::WidgetForm& form = planetForm();
        // Only the leading number of the text counts. Levels other than 0, 1 or 2 leave the form's
        // z-level as it was.
        const double level = tk::leadingNumber(settings().windowLevel);
        if (level == 0) form.setZLevel(tk::ZLevel::Bottom);
        else if (level == 1) form.setZLevel(tk::ZLevel::Normal);
        else if (level == 2) form.setZLevel(tk::ZLevel::TopMost);
    });
}

void setMainTooltips() {
    tk::trapped("setMainTooltips", "Module Module1", [] {
        planetWidget().Widget().setTooltipText(
            settings().enableTooltips == "1" ? "Use CTRL+mouse scrollwheel up/down to resize." : "");
        tk::TooltipStyle& style = tk::windows().tooltipStyle;
        // The window system's shared tooltip style is overwritten in place through the references.
        ChangeToolTipWidgetDefaultSettings(style.fontName, style.fontSize);
        planetForm().widgetTooltipChanged();
    });
}

void ChangeToolTipWidgetDefaultSettings(std::string& fontName, double& fontSize) {
    tk::trapped("ChangeToolTipWidgetDefaultSettings", "Module Module1", [&] {
        fontName = settings().prefsFont;
        // The size must be a number; anything else leaves the size as it was.
        const std::string& text = settings().prefsFontSize;
        char* end = nullptr;
        double size = std::strtod(text.c_str(), &end);
        // strtod must consume the whole text: "12" passes, "12pt" stops at 'p' and "" consumes
        // nothing, and both of those raise error 13.
        if (text.empty() || end == text.c_str() || *end != '\0')
            throw tk::RuntimeError(13, "Type mismatch");
        // Rounded through float, so the stored double has single precision: 10.1 becomes about
        // 10.1000004.
        fontSize = static_cast<float>(size);
    });
}
