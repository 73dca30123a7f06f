// Loading, closing and unloading the preferences window.
#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "toolkit/Errors.h"

// The whole body runs inside tk::trapped under the routine's name and prefsLabel; prefsLoaded is
// set and Save disabled before the position, frame heights, controls and theme are set up, and the
// position timer is enabled last.
void planetPrefs::Form_Load() {
    tk::trapped("Form_Load", prefsLabel, [this] {
        cornerResizing = false;
        computedWindowHeight = 0;
        iconResolution = 600;
        prefsLoaded = true;
        button("btnSave").setEnabled(false);
        readPrefsPosition();
        setframeHeights();
        setPrefsTooltips();
        populatePrefsComboBoxes();
        adjustPrefsControls();
        adjustPrefsTheme();
        positionPrefsFramesButtons();
        showLastTab();
        loadPrefsAboutText();
        positionTimer.setEnabled(true);
    });
}

void planetPrefs::Form_Unload() {
    tk::trapped("Form_Unload", prefsLabel, [this] {
        // prefsLoaded is cleared first, before the position is written and the tooltip destroyed.
        prefsLoaded = false;
        writePrefsPosition();
        DestroyToolTip();
    });
}

void planetPrefs::btnCancel_Click() {
    tk::trapped("btnCancel_Click", prefsLabel, [this] {
        button("btnSave").setEnabled(false);
        themeTimer.setEnabled(false);
        unloadPreferences();
    });
}
