#pragma once
// Drives the preferences window as a user does: open it from the widget's
// menu, click tabs, tick boxes, choose entries, press buttons.
#include <gtest/gtest.h>

#include <string>

#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "prefs/PrefsTabs.h"
#include "support/Harness.h"

inline planetPrefs& prefsWindow() {
    planetPrefs* prefs = loadedPreferencesWindow();
    if (!prefs) throw std::runtime_error("the preferences window is not loaded");
    return *prefs;
}

inline planetPrefs& openPrefs(Harness& h) {
    h.chooseFromMenu("mnuProgramPreferences");
    return prefsWindow();
}

// Press and release on the tab's visible picture.
inline void clickTab(Harness& h, const char* tabName) {
    const TabSpec& tab = *findTab(tabName);
    planetPrefs& prefs = prefsWindow();
    tk::Picture& normal = prefs.picture(tab.normalPicture);
    tk::Picture& target = normal.visible() ? normal : prefs.picture(tab.pressedPicture);
    target.userClick();
    h.pump();
}

inline void pressButton(Harness& h, const char* name) {
    prefsWindow().button(name).userClick();
    h.pump();
}

inline bool saveEnabled() { return prefsWindow().button("btnSave").enabled(); }
