// Corner resizing of the preferences window: switching it on captures every
// control's geometry; each later size scales them all from that capture.
// Switching it off reloads the window at its designed size.
#include "prefs/PrefsResize.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "prefs/PrefsTabs.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"

namespace prefsResize {

namespace {
int twips(float value) { return static_cast<int>(tk::roundHalfEven(value)); }
}  // namespace

int widthForHeight(int height) {
    return static_cast<int>(tk::roundHalfEven(height / (static_cast<double>(designHeight) / designWidth)));
}

int pinnedWidth(int width) {
    if (width > designWidth) width = designWidth;
    if (width < widthFloor) width = designWidth;
    return width;
}

int iconResolutionForWidth(int width) {
    if (width < 10500) return 600;
    if (width < 12000) return 730;
    if (width < 13500) return 834;
    if (width < 15000) return 940;
    return 1010;
}

bool scalesFont(tk::ControlKind kind) { return kind != tk::ControlKind::Picture && kind != tk::ControlKind::Slider; }

tk::Rect scaledRect(tk::ControlKind kind, const SavedGeometry& saved, float horizontal, float vertical,
                    int currentHeight) {
    tk::Rect rect{twips(horizontal * saved.left), twips(vertical * saved.top), twips(horizontal * saved.width),
                  twips(vertical * saved.height)};
    if (kind == tk::ControlKind::ComboBox) rect.height = currentHeight;
    if (kind == tk::ControlKind::Picture) rect.height = rect.width;
    return rect;
}

}  // namespace prefsResize

using namespace prefsResize;

namespace {
// The order in which the panels take the About panel's size, and the fixed
// heights are given.
constexpr const char* sizedLikeAbout[] = {"general", "fonts", "config", "sounds", "position", "development", "window"};
constexpr const char* frameHeightOrder[] = {"general", "config", "sounds", "position",
                                            "fonts",   "window", "development", "about"};

// What the window's value controls show, by name, and whether Save is on: the
// unsaved edits that the fresh window of a switch back to the designed size
// must show again.
struct ShownValues {
    std::vector<std::pair<std::string, int>> choices;        // check boxes, lists, sliders
    std::vector<std::pair<std::string, std::string>> texts;  // text boxes
    bool saveEnabled = false;
};

// Corner resizing's own controls start afresh with the window.
bool belongsToResizing(const std::string& name) {
    return name == "chkEnableResizing" || name == "txtPrefsFontCurrentSize";
}

ShownValues captureShownValues(const planetPrefs& p) {
    ShownValues shown;
    for (const auto& control : p.controls()) {
        const std::string& name = control->name();
        if (belongsToResizing(name)) continue;
        switch (control->kind()) {
            case tk::ControlKind::CheckBox:
                shown.choices.emplace_back(name, static_cast<const tk::CheckBox&>(*control).value());
                break;
            case tk::ControlKind::ComboBox:
                shown.choices.emplace_back(name, static_cast<const tk::ComboBox&>(*control).listIndex());
                break;
            case tk::ControlKind::Slider:
                shown.choices.emplace_back(name, static_cast<const tk::Slider&>(*control).value());
                break;
            case tk::ControlKind::TextBox:
                shown.texts.emplace_back(name, static_cast<const tk::TextBox&>(*control).text());
                break;
            default: break;
        }
    }
    shown.saveEnabled = p.button("btnSave").enabled();
    return shown;
}

// Each value goes in by the controls' one rule, so a handler runs where the
// fresh window's filling left another value: filling put the record's values
// back on the widget (its size, opacity, lock ...), and the handler puts back
// what the user's edit had done. Texts come last, since a choice's handler
// may write a box (the lock the position boxes, "Debug OFF" the editor's),
// and each box must show what the user left in it. Save ends as it was.
void restoreShownValues(planetPrefs& p, const ShownValues& shown) {
    tk::ResumeNext next{"chkEnableResizing_Click", prefsLabel};
    for (const auto& [name, value] : shown.choices) {
        next([&] {
            tk::Control& control = p.get<tk::Control>(name);
            if (auto* box = dynamic_cast<tk::CheckBox*>(&control)) box->setValue(value);
            if (auto* list = dynamic_cast<tk::ComboBox*>(&control)) list->setListIndex(value);
            if (auto* slider = dynamic_cast<tk::Slider*>(&control)) slider->setValue(value);
        });
    }
    for (const auto& [name, text] : shown.texts) next([&] { p.text(name).setText(text); });
    next([&] { p.button("btnSave").setEnabled(shown.saveEnabled); });
}

}  // namespace

void planetPrefs::chkEnableResizing_Click() {
    tk::trapped("chkEnableResizing_Click", prefsLabel, [this] {
        const bool on = check("chkEnableResizing").checked();
        cornerResizing = on;
        get<tk::Control>("txtPrefsFontCurrentSize").setVisible(on);
        get<tk::Control>("lblCurrentFontsTab").setVisible(on);
        if (on) {
            check("chkEnableResizing").setCaption("Disable Corner Resizing");
            setframeHeights();
            return;
        }
        // A fresh window brings every control back to its designed size;
        // this one is gone once the event is over. What the user had set and
        // not saved yet comes across.
        const ShownValues shown = captureShownValues(*this);
        planetPrefs& fresh = reloadPreferences();
        restoreShownValues(fresh, shown);
        fresh.readPrefsPosition();
        fresh.check("chkEnableResizing").setCaption("Enable Corner Resizing");
        fresh.setframeHeights();
    });
}

// With corner resizing off every panel has its own fixed height (the inner
// frame follows its panel); with it on, every panel takes the About panel's
// size and the geometry is captured.
void planetPrefs::setframeHeights() {
    tk::trapped("setframeHeights", prefsLabel, [this] {
        if (cornerResizing) {
            const tk::Frame& about = frame("fraAbout");
            for (const char* name : sizedLikeAbout) {
                const TabSpec& tab = *findTab(name);
                frame(tab.contentFrame).setHeight(about.height());
                frame(tab.innerFrame).setHeight(prefsGeometry::innerHeight(about.height()));
            }
            for (const char* name : sizedLikeAbout) frame(findTab(name)->contentFrame).setWidth(about.width());
            SaveSizes();
            return;
        }
        for (const char* name : frameHeightOrder) {
            const TabSpec& tab = *findTab(name);
            frame(tab.contentFrame).setHeight(tab.contentHeight);
            frame(tab.innerFrame).setHeight(prefsGeometry::innerHeight(tab.contentHeight));
        }
    });
}

void planetPrefs::SaveSizes() {
    tk::trapped("SaveSizes", "Form formSoftwareList", [this] {
        savedGeometry.assign(controls().size(), {});
        for (size_t i = 0; i < controls().size(); ++i) {
            const tk::Control& c = *controls()[i];
            SavedGeometry& saved = savedGeometry[i];
            saved = {static_cast<float>(c.left()), static_cast<float>(c.top()), static_cast<float>(c.width()),
                     static_cast<float>(c.height()), 0};
            if (scalesFont(c.kind())) saved.fontSize = static_cast<float>(c.font().size);
        }
        referenceInnerWidth = static_cast<float>(scaleWidth());
        referenceInnerHeight = static_cast<float>(scaleHeight());
    });
}

// Every control moves and takes its font size at once; the window draws once
// afterwards.
void planetPrefs::ResizeControls() {
    tk::trapped("ResizeControls", "Form formSoftwareList", [this] {
        if (referenceInnerWidth <= 0 || referenceInnerHeight <= 0) return;
        const float horizontal = static_cast<float>(scaleWidth()) / referenceInnerWidth;
        const float vertical = static_cast<float>(scaleHeight()) / referenceInnerHeight;
        tk::PaintHold hold(*this);
        const size_t count = std::min(controls().size(), savedGeometry.size());
        for (size_t i = 0; i < count; ++i) {
            tk::Control& c = *controls()[i];
            const SavedGeometry& saved = savedGeometry[i];
            c.setRect(scaledRect(c.kind(), saved, horizontal, vertical, c.height()));
            if (!scalesFont(c.kind())) continue;
            tk::Font font = c.font();
            font.size = vertical * saved.fontSize;
            c.setFont(font);
        }
        // The size the box's own text now has (its font already scaled above).
        tk::TextBox& current = text("txtPrefsFontCurrentSize");
        current.setText(tk::trimLeadingSpaces(tk::numberTextSingle(static_cast<float>(current.font().size))));
    });
}

void planetPrefs::loadHigherResImages() {
    tk::trapped("loadHigherResImages", prefsLabel, [this] {
        if (windowState() == tk::WindowState::Minimised || !cornerResizing) return;
        iconResolution = iconResolutionForWidth(width());
        setIconImages(prefsMnuPopmenu.item("mnuDark").checked ? "dark" : "light");
    });
}

void planetPrefs::Form_Resize() {
    if (windowState() == tk::WindowState::Minimised) return;
    tk::ResumeNext next{"Form_Resize", prefsLabel};
    if (cornerResizing) {
        next([this] { setWidth(widthForHeight(height())); });
        next([this] { ResizeControls(); });
        next([this] { loadHigherResImages(); });
        return;
    }
    if (windowState() != tk::WindowState::Normal) return;
    next([this] { setWidth(pinnedWidth(width())); });
    next([this] {
        if (computedWindowHeight != 0) setHeight(computedWindowHeight);
    });
}

// A border drag proposes only sizes the window may take: the platform then
// draws no size that the resize event would undo.
void planetPrefs::fitDraggedSize(int& dragWidth, int& dragHeight) const {
    if (cornerResizing) {
        dragWidth = widthForHeight(dragHeight);
        return;
    }
    dragWidth = pinnedWidth(dragWidth);
    if (computedWindowHeight != 0) dragHeight = computedWindowHeight;
}
