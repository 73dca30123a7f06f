// The preferences window as the rest of the program reaches it: one slot that
// loads it on first use, opening, the visibility test, and unloading.
#include "prefs/Preferences.h"

#include <algorithm>
#include <cmath>

#include "placement/Placement.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/FormSlot.h"
#include "toolkit/Services.h"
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

// The whole window on the work area of the monitor nearest to it: a stored
// place may lie on a monitor since unplugged or beyond a changed resolution.
// The window is in twips, the monitors in pixels; a window that fits keeps its
// twips exactly.
void keepOnScreen(planetPrefs& prefs) {
    const ScreenValues& screen = state().screen;
    const double perPixelX = std::max(1, screen.screenTwipsPerPixelX);
    const double perPixelY = std::max(1, screen.screenTwipsPerPixelY);
    const WindowRect pixels{prefs.left() / perPixelX, prefs.top() / perPixelY, prefs.width() / perPixelX,
                            prefs.height() / perPixelY};
    const WindowRect placed = placeOnNearestWorkArea(tk::services().monitors(), pixels);
    if (placed.left != pixels.left) prefs.setLeft(static_cast<int>(std::lround(placed.left * perPixelX)));
    if (placed.top != pixels.top) prefs.setTop(static_cast<int>(std::lround(placed.top * perPixelY)));
}

// Asked for again, a window hidden behind others comes forward with the focus.
void bringForward(planetPrefs& prefs) {
    prefs.bringToFront();
    prefs.setFocus();
}

}  // namespace

planetPrefs* loadedPreferencesWindow() {
    planetPrefs* prefs = prefsSlot().ifLoaded();
    return prefs && prefs->loaded() ? prefs : nullptr;
}

void makeProgramPreferencesAvailable() {
    tk::trapped("makeProgramPreferencesAvailable", "Form menuForm", [] {
        // An open window stays where the user left it.
        if (IsVisible()) return bringForward(*loadedPreferencesWindow());
        planetPrefs& prefs = loadedPrefs();
        if (prefs.windowState() == tk::WindowState::Minimised) prefs.setWindowState(tk::WindowState::Normal);
        if (prefs.windowState() != tk::WindowState::Normal) {
            if (prefs.visible()) bringForward(prefs);
            return;
        }
        prefs.readPrefsPosition();
        placeBesideWidget(prefs);
        keepOnScreen(prefs);
        prefs.show();
        bringForward(prefs);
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
