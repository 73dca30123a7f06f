/*
 * Shared helpers that every panel uses to set up its columns and handlers. onChange finds a
 * control by name and assigns the handler by the control's kind. enableSaveOn and reportingHandler
 * are thin wrappers built on onChange-style handlers.
 */
#include "prefs/Panels.h"

#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsTabs.h"
#include "toolkit/Errors.h"

// Labels end at 2790 twips and controls start at 2910. The control column stops 120 twips short of
// the inner frame's width.
Columns panelColumns() { return Columns{2790, 2910, prefsGeometry::innerWidth() - 120}; }

void onChange(planetPrefs& prefs, const char* name, std::function<void()> handler) {
    tk::Control& control = prefs.get<tk::Control>(name);
    switch (control.kind()) {
        case tk::ControlKind::CheckBox: static_cast<tk::CheckBox&>(control).onChange = std::move(handler); break;
        case tk::ControlKind::ComboBox: static_cast<tk::ComboBox&>(control).onChange = std::move(handler); break;
        case tk::ControlKind::TextBox: static_cast<tk::TextBox&>(control).onChange = std::move(handler); break;
        case tk::ControlKind::Slider: static_cast<tk::Slider&>(control).onChange = std::move(handler); break;
        // Any other control kind raises error 438 naming the control.
        default: throw tk::RuntimeError(438, "Object doesn't support this property or method: " + control.name());
    }
}

void enableSaveOn(planetPrefs& prefs, std::initializer_list<const char*> names) {
    // Assigning replaces any earlier handler. The lambda holds prefs by reference, so the window
    // must outlive its controls.
    for (const char* name : names) onChange(prefs, name, [&prefs] { prefs.enableSave(); });
}

std::function<void()> reportingHandler(const char* procedure, std::function<void()> body) {
    // The procedure name is kept as a pointer, so it must be a string that lives as long as the
    // handler, such as a literal.
    return [procedure, body = std::move(body)] { tk::trapped(procedure, prefsLabel, body); };
}

const char* checkText(bool checked) { return checked ? "1" : "0"; }
