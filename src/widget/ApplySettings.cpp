#include "widget/ApplySettings.h"

#include <cstdlib>

#include "lifecycle/ProcessRecord.h"
#include "menu/HideLock.h"
#include "menu/MenuForm.h"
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

void adjustMainControls() {
    tk::trapped("adjustMainControls", mainLabel, [] {
        validateInputs(settings());
        const WidgetSettings& s = settings();
        cwPlanet& planet = planetWidget();
        tk::WidgetForm& form = planetForm();
        MenuForm& menu = menuForm();

        planet.Zoom(tk::leadingNumber(s.gaugeSize) / 100);
        planet.ZoomDirection(s.scrollWheelDirection == "0" ? "up" : "down");
        if (!planet.Hidden()) {
            planet.opacity(tk::leadingNumber(s.opacity) / 100);
            planet.Widget().requestRepaint();
        }
        const bool functionsOn = s.gaugeFunctions == "1";
        menu.item("mnuSwitchOff").checked = !functionsOn;
        menu.item("mnuTurnFunctionsOn").checked = functionsOn;

        tk::MenuItem& editItem = menu.item("mnuEditWidget");
        editItem.visible = s.debug == "1" && !s.defaultEditor.empty();
        if (editItem.visible) editItem.caption = "Edit Widget using " + s.defaultEditor;

        const bool locked = s.preventDragging != "0";
        menu.item("mnuLockWidget").checked = locked;
        planet.Locked(locked);

        form.setShowInTaskbar(s.showTaskbar != "0");
        setWindowZordering();
        setMainTooltips();
        setHidingTime();
        if (state().minutesToHide > 0)
            menu.item("mnuHideWidget").caption = "Hide Widget for " + std::to_string(state().minutesToHide) + " min.";
    });
}

void setWindowZordering() {
    tk::trapped("setWindowZordering", mainLabel, [] {
        tk::WidgetForm& form = planetForm();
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
        if (text.empty() || end == text.c_str() || *end != '\0')
            throw tk::RuntimeError(13, "Type mismatch");
        fontSize = static_cast<float>(size);
    });
}
