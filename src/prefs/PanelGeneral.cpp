// The General tab: double-click functions and starting with Windows.
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"

void buildGeneralPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Stamp Functions :", .kind = RowKind::Check, .name = "chkGaugeFunctions",
                   .caption = "Double Click Enabled *"},
                  {.label = "Auto Start :", .kind = RowKind::Check, .name = "chkGenStartup",
                   .caption = "Run this widget at Windows Startup *"},
              },
              panelColumns());
    enableSaveOn(prefs, {"chkGaugeFunctions", "chkGenStartup"});
}
