// The Sounds tab.
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"

// A single check-box row in the shared layout.
void buildSoundsPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Audio :", .kind = RowKind::Check, .name = "chkEnableSounds",
                   .caption = "Enable Sounds for the Animations "},
              },
              panelColumns());
    // Changing the box only enables Save; the sound setting is not touched here.
    enableSaveOn(prefs, {"chkEnableSounds"});
}
