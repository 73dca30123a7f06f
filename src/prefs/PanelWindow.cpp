// The Window tab: window level, mouse, opacity and hiding.
#include "menu/HideLock.h"
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {

// The widget is hidden or shown at once, and widgetHidden is written through putSetting
// immediately, before any Save. Save is enabled afterwards.
void chkWidgetHidden_Click(planetPrefs& p) {
    const bool hidden = p.check("chkWidgetHidden").checked();
    setWidgetHiding(hidden);
    WidgetSettings& s = settings();
    s.widgetHidden = checkText(hidden);
    putSetting(s, "widgetHidden", s.widgetHidden);
    p.enableSave();
}

}  // namespace

void buildWindowPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Window Level :", .kind = RowKind::Combo, .name = "cmbWindowLevel", .width = 3300},
                  {.label = "", .kind = RowKind::Check, .name = "chkIgnoreMouse", .caption = "Ignore Mouse *"},
                  {.label = "Opacity:", .kind = RowKind::Slider, .name = "sliOpacity", .width = 3300},
                  {.label = "Hiding :", .kind = RowKind::Check, .name = "chkWidgetHidden", .caption = "Hiding Widget *"},
                  {.label = "", .kind = RowKind::Combo, .name = "cmbHidingTime", .width = 1800},
              },
              panelColumns());
    planetPrefs* p = &prefs;
    enableSaveOn(prefs, {"cmbWindowLevel", "cmbHidingTime"});
    // Only the in-memory ignoreMouse setting changes here; nothing writes it out at this point.
    onChange(prefs, "chkIgnoreMouse", reportingHandler("chkIgnoreMouse_Click", [p] {
                 settings().ignoreMouse = checkText(p->check("chkIgnoreMouse").checked());
                 p->enableSave();
             }));
    onChange(prefs, "sliOpacity", reportingHandler("sliOpacity_Change", [p] {
                 p->enableSave();
                 const int value = p->slider("sliOpacity").value();
                 // A hidden planet stays hidden; it comes back at the new opacity.
                 cwPlanet& planet = planetWidget();
                 // The value is a percent, so 75 gives opacity 0.75. The opacity is applied only
                 // while the planet is visible and not hidden by orientation, but the setting is
                 // stored in every case.
                 if (!planet.Hidden() && !state().screen.hiddenByOrientation) planet.opacity(value / 100.0);
                 settings().opacity = std::to_string(value);
             }));
    onChange(prefs, "chkWidgetHidden", reportingHandler("chkWidgetHidden_Click", [p] { chkWidgetHidden_Click(*p); }));
}
