// Save: every control into the record, the start-with-Windows value, the keys
// of the settings file, then the whole record applied to the widget.
#include <array>
#include <string>
#include <vector>

#include "menu/MainControls.h"
#include "platform/FileHelpers.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

using W = WidgetSettings;

struct ControlField {
    std::string W::*field;
    const char* control;
};

// The controls copied into the record, in this order.
const std::array<ControlField, 28> controlFields{{
    {&W::enableTooltips, "chkEnableTooltips"},
    {&W::enableBalloonTooltips, "chkEnableBalloonTooltips"},
    {&W::showTaskbar, "chkShowTaskbar"},
    {&W::gaugeSize, "sliGaugeSize"},
    {&W::scrollWheelDirection, "cmbScrollWheelDirection"},
    {&W::gaugeFunctions, "chkGaugeFunctions"},
    {&W::startup, "chkGenStartup"},
    {&W::enableSounds, "chkEnableSounds"},
    {&W::debug, "cmbDebug"},
    {&W::dblClickCommand, "txtDblClickCommand"},
    {&W::openFile, "txtOpenFile"},
    {&W::defaultEditor, "txtDefaultEditor"},
    {&W::aspectHidden, "cmbAspectHidden"},
    {&W::widgetPosition, "cmbWidgetPosition"},
    {&W::widgetLandscape, "cmbWidgetLandscape"},
    {&W::widgetPortrait, "cmbWidgetPortrait"},
    {&W::landscapeHoffset, "txtLandscapeHoffset"},
    {&W::landscapeYoffset, "txtLandscapeVoffset"},
    {&W::portraitHoffset, "txtPortraitHoffset"},
    {&W::portraitYoffset, "txtPortraitYoffset"},
    {&W::prefsFont, "txtPrefsFont"},
    {&W::prefsFontSize, "txtPrefsFontSize"},
    {&W::windowLevel, "cmbWindowLevel"},
    {&W::preventDragging, "chkPreventDragging"},
    {&W::opacity, "sliOpacity"},
    {&W::widgetHidden, "chkWidgetHidden"},
    {&W::hidingTime, "cmbHidingTime"},
    {&W::ignoreMouse, "chkIgnoreMouse"},
}};

// The keys Save writes, in this order.
constexpr std::array<const char*, 34> savedKeys{
    "enableTooltips",   "enableBalloonTooltips", "showTaskbar",      "gaugeSize",        "scrollWheelDirection",
    "gaugeFunctions",   "planetSelection",       "aspectHidden",     "widgetPosition",   "widgetLandscape",
    "widgetPortrait",   "landscapeHoffset",      "landscapeYoffset", "portraitHoffset",  "portraitYoffset",
    "prefsFont",        "prefsFontSize",         "prefsFontItalics", "prefsFontColour",  "windowLevel",
    "preventDragging",  "opacity",               "widgetHidden",     "hidingTime",       "ignoreMouse",
    "startup",          "enableSounds",          "lastSelectedTab",  "debug",            "dblClickCommand",
    "openFile",         "defaultEditor",         "maximiseFormX",    "maximiseFormY"};

// A control's value in the record's text form.
std::string valueText(const tk::Control& control) {
    switch (control.kind()) {
        case tk::ControlKind::CheckBox: return static_cast<const tk::CheckBox&>(control).checked() ? "1" : "0";
        case tk::ControlKind::ComboBox: return std::to_string(static_cast<const tk::ComboBox&>(control).listIndex());
        case tk::ControlKind::Slider: return std::to_string(static_cast<const tk::Slider&>(control).value());
        case tk::ControlKind::TextBox: return static_cast<const tk::TextBox&>(control).text();
        default: throw tk::RuntimeError(438, "Object doesn't support this property or method: " + control.name());
    }
}

}  // namespace

// The value is emptied rather than deleted.
void writeStartWithWindows(const std::string& startup) {
    const std::string program =
        startup == "1" ? "\"" + tk::services().programFolder() + "\\Orvelle.exe\"" : std::string();
    savestring("HKEY_CURRENT_USER", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "OrvelleWidget", program);
}

void planetPrefs::btnSave_Click() {
    tk::trapped("btnSave_Click", prefsLabel, [this] {
        WidgetSettings& s = settings();
        // With debug off the box shows an example; the stored project file stays.
        const bool debugOff = combo("cmbDebug").listIndex() == 0;
        for (const ControlField& entry : controlFields) {
            if (debugOff && entry.field == &W::defaultEditor) continue;
            s.*entry.field = valueText(get<tk::Control>(entry.control));
        }
        writeStartWithWindows(s.startup);
        // One write for all the keys, so a file that cannot take them is
        // reported once and keeps every key it had.
        if (fFExists(s.settingsFile)) {
            std::vector<IniChange> changes;
            for (const char* key : savedKeys) changes.emplace_back(key, s.*findSettingKey(key)->field);
            writeINISettings(s.settingsSection, changes, s.settingsFile);
        }
        setPrefsTooltips();
        adjustMainControls();
        setFocus();
        button("btnSave").setEnabled(false);
    });
}
