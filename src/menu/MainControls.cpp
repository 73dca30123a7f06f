/*
 * Applies the settings record to the running planet and its menu: zoom, scroll direction, opacity,
 * the function marks, the edit item, lock, taskbar, z-order, tooltips and the hiding time.
 * validateInputs runs first, so every value read after it has been checked.
 */
#include "menu/MainControls.h"

#include "menu/HideLock.h"
#include "menu/MenuForm.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"
#include "widget/ApplySettings.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
constexpr const char* mainLabel = "Module modMain";
}

void adjustMainControls() {
    tk::trapped("adjustMainControls", mainLabel, [] {
        validateInputs(settings());
        const WidgetSettings& s = settings();
        cwPlanet& planet = planetWidget();
        tk::WidgetForm& form = planetForm();
        MenuForm& menu = menuForm();

        // gaugeSize is a percentage: "150" gives a zoom of 1.5.
        planet.Zoom(tk::leadingNumber(s.gaugeSize) / 100);
        planet.ZoomDirection(s.scrollWheelDirection == "0" ? "up" : "down");
        // A hidden planet keeps its opacity and is not repainted here.
        if (!planet.Hidden()) {
            planet.opacity(tk::leadingNumber(s.opacity) / 100);
            planet.Widget().requestRepaint();
        }
        showGaugeFunctions(s.gaugeFunctions == "1");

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
        // setHidingTime has just filled minutesToHide: a hidingTime of "2" gives 10 and the
        // caption "Hide Widget for 10 min.". A value outside "0" to "5" leaves the count as it
        // was.
        if (state().minutesToHide > 0)
            menu.item("mnuHideWidget").caption = "Hide Widget for " + std::to_string(state().minutesToHide) + " min.";
    });
}
