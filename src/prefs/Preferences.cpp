// The preferences window as the rest of the program reaches it: one slot that
// loads it on first use, opening, the visibility test, and unloading.
#include "prefs/Preferences.h"

#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/FormSlot.h"
#include "widget/WidgetObjects.h"

namespace {

tk::FormSlot<planetPrefs>& prefsSlot() {
    static tk::FormSlot<planetPrefs> slot;
    return slot;
}

// The window, loaded: a window closed by its own close box is replaced by a
// fresh one, so every load starts from the designed controls.
planetPrefs& loadedPrefs() {
    tk::FormSlot<planetPrefs>& slot = prefsSlot();
    if (slot.loaded() && !slot.get().loaded()) slot.unload();
    planetPrefs& prefs = slot.get();
    if (!prefs.loaded()) {
        // The load sequence fills and lays out the controls first; the native
        // window is then made once, as they stand.
        prefs.Form_Load();
        prefs.load();
    }
    return prefs;
}

// Beside the widget: a window at the left screen edge that would not fit to
// the widget's right goes 200 twips to its left instead.
void placeBesideWidget(planetPrefs& prefs) {
    if (prefs.left() != 0) return;
    const tk::WidgetForm& widget = planetForm();
    const ScreenValues& screen = state().screen;
    const int perPixel = screen.screenTwipsPerPixelX;
    if ((widget.left() + widget.width()) * perPixel + 200 + prefs.width() > screen.screenWidthTwips)
        prefs.setLeft(widget.left() * perPixel - (prefs.width() + 200));
}

}  // namespace

planetPrefs* loadedPreferencesWindow() {
    planetPrefs* prefs = prefsSlot().ifLoaded();
    return prefs && prefs->loaded() ? prefs : nullptr;
}

void makeProgramPreferencesAvailable() {
    tk::trapped("makeProgramPreferencesAvailable", "Form menuForm", [] {
        if (IsVisible()) return;
        planetPrefs& prefs = loadedPrefs();
        if (prefs.windowState() == tk::WindowState::Minimised) prefs.setWindowState(tk::WindowState::Normal);
        if (prefs.windowState() != tk::WindowState::Normal) return;
        prefs.readPrefsPosition();
        placeBesideWidget(prefs);
        if (prefs.left() < 0) prefs.setLeft(0);
        if (prefs.top() < 0) prefs.setTop(0);
        prefs.show();
        prefs.setFocus();
    });
}

void loadPreferencesHidden() {
    tk::trapped("loadPreferencesHidden", "Module modMain", [] { loadedPrefs(); });
}

bool IsVisible() {
    bool visible = false;
    tk::ResumeNext("IsVisible", prefsLabel)([&] {
        const planetPrefs* prefs = loadedPreferencesWindow();
        visible = prefs && prefs->prefsLoaded && prefs->windowState() == tk::WindowState::Normal && prefs->visible();
    });
    return visible;
}

void setPreferencesLockBox(bool checked) {
    if (planetPrefs* prefs = loadedPreferencesWindow()) prefs->check("chkPreventDragging").setChecked(checked);
}

void unloadPreferences() {
    tk::FormSlot<planetPrefs>& slot = prefsSlot();
    if (planetPrefs* prefs = slot.ifLoaded()) prefs->unload();
    slot.unload();
}

planetPrefs& reloadPreferences() {
    unloadPreferences();
    planetPrefs& prefs = loadedPrefs();
    prefs.show();
    prefs.setFocus();
    return prefs;
}
