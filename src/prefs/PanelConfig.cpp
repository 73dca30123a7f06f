// The Configuration tab: the planet's size and wheel direction, tooltips, taskbar.
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

void buildConfigPanel(planetPrefs& prefs, tk::Frame& inner) {
    // The rows appear in this order, and the wheel-direction combo is given a width of 1500.
    buildRows(prefs, inner,
              {
                  {.label = "Gauge Size :", .kind = RowKind::Slider, .name = "sliGaugeSize"},
                  {.label = "Mouse Wheel Resize :", .kind = RowKind::Combo, .name = "cmbScrollWheelDirection",
                   .width = 1500},
                  {.label = "", .kind = RowKind::Check, .name = "chkEnableTooltips",
                   .caption = "Enable Tooltips on all Controls"},
                  {.label = "", .kind = RowKind::Check, .name = "chkEnableBalloonTooltips",
                   .caption = "Enable Balloon Tooltips on all Controls *"},
                  {.label = "", .kind = RowKind::Check, .name = "chkShowTaskbar", .caption = "Show Widget in Taskbar"},
              },
              panelColumns());
    // Each handler copies this pointer, so none of them captures the function's reference
    // parameter.
    planetPrefs* p = &prefs;
    // The tooltips check only enables Save. This panel does not write its value to the settings.
    enableSaveOn(prefs, {"chkEnableTooltips"});
    // The taskbar and balloon-tooltip checks write their state to the settings as soon as they
    // change, as the text checkText gives.
    onChange(prefs, "chkShowTaskbar", reportingHandler("chkShowTaskbar_Click", [p] {
                 p->enableSave();
                 settings().showTaskbar = checkText(p->check("chkShowTaskbar").checked());
             }));
    onChange(prefs, "chkEnableBalloonTooltips", reportingHandler("chkEnableBalloonTooltips_Click", [p] {
                 p->enableSave();
                 settings().enableBalloonTooltips = checkText(p->check("chkEnableBalloonTooltips").checked());
             }));
    onChange(prefs, "sliGaugeSize", reportingHandler("sliGaugeSize_Change", [p] {
                 p->enableSave();
                 // The slider's value is a percentage. For example, 150 gives a zoom of 1.5.
                 planetWidget().Zoom(p->slider("sliGaugeSize").value() / 100.0);
             }));
    onChange(prefs, "cmbScrollWheelDirection", reportingHandler("cmbScrollWheelDirection_Click", [p] {
                 p->enableSave();
                 // The combo's visible text is passed unchanged as the wheel direction.
                 planetWidget().ZoomDirection(p->combo("cmbScrollWheelDirection").text());
             }));
}
