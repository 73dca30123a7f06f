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

// A press on the tab's visible picture, and its release where the pointer
// stayed, reported by whichever picture shows there now (the press swaps
// the normal picture for the pressed one), as a backend reports them.
inline void clickTab(Harness& h, const char* tabName) {
    const TabSpec& tab = *findTab(tabName);
    planetPrefs& prefs = prefsWindow();
    tk::Picture& normal = prefs.picture(tab.normalPicture);
    tk::Picture& pressed = prefs.picture(tab.pressedPicture);
    (normal.visible() ? normal : pressed).userMouseDown(tk::MouseButton::Left, {}, 100, 100);
    (normal.visible() ? normal : pressed).userMouseUp(tk::MouseButton::Left, {}, 100, 100);
    h.pump();
}

inline void pressButton(Harness& h, const char* name) {
    prefsWindow().button(name).userClick();
    h.pump();
}

inline bool saveEnabled() { return prefsWindow().button("btnSave").enabled(); }
