// The Fonts tab: the window font's name and size; the current size shows only
// while the window is resized by its corner.
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"

void buildFontsPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Config Window Font:", .kind = RowKind::Text, .name = "txtPrefsFont",
                   .button = {"btnPrefsFont", "Font", 900}, .readOnly = true},
                  {.label = "Font Size :", .kind = RowKind::Text, .name = "txtPrefsFontSize", .width = 900,
                   .readOnly = true},
                  {.label = "Current font", .kind = RowKind::Text, .name = "txtPrefsFontCurrentSize", .width = 900,
                   .readOnly = true, .labelName = "lblCurrentFontsTab"},
              },
              panelColumns());
    prefs.get<tk::Control>("txtPrefsFontCurrentSize").setVisible(false);
    prefs.get<tk::Control>("lblCurrentFontsTab").setVisible(false);
    enableSaveOn(prefs, {"txtPrefsFont"});
}
