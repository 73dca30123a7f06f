// Save: every control into the record, the start-with-Windows value, the keys
// of the settings file, then the whole record applied to the widget.
#include <string>
#include <vector>

#include "menu/MainControls.h"
#include "platform/FileHelpers.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

// A control's value in the record's text form.
std::string valueText(const planetPrefs& prefs, const SettingKey::Control& control) {
    switch (control.kind) {
        case SettingKey::Kind::CheckBox: return prefs.check(control.name).checked() ? "1" : "0";
        case SettingKey::Kind::ListPosition: return std::to_string(prefs.combo(control.name).listIndex());
        case SettingKey::Kind::Slider: return std::to_string(prefs.slider(control.name).value());
        case SettingKey::Kind::Text:
        case SettingKey::Kind::FontSizeText: return prefs.text(control.name).text();
        case SettingKey::Kind::None: break;
    }
    throw tk::RuntimeError(438, std::string("Object doesn't support this property or method: ") + control.name);
}

}  // namespace

// Only "1" turns it on.
void writeStartWithWindows(const std::string& startup) {
    savestring(startup == "1", tk::services().programFile());
}

void planetPrefs::btnSave_Click() {
    tk::trapped("btnSave_Click", prefsLabel, [this] {
        WidgetSettings& s = settings();
        // With debug off the box shows an example; the stored project file stays.
        const bool debugOff = combo("cmbDebug").listIndex() == 0;
        for (const SettingKey* key : controlsInCopyOrder()) {
            if (debugOff && key->field == &WidgetSettings::defaultEditor) continue;
            s.*key->field = valueText(*this, key->control);
        }
        writeStartWithWindows(s.startup);
        // One write for all the keys, so a file that cannot take them is
        // reported once and keeps every key it had.
        if (fFExists(s.settingsFile)) {
            std::vector<IniChange> changes;
            for (const SettingKey* key : keysInSaveOrder()) changes.emplace_back(key->name, s.*key->field);
            writeINISettings(s.settingsSection, changes, s.settingsFile);
        }
        setPrefsTooltips();
        adjustMainControls();
        setFocus();
        button("btnSave").setEnabled(false);
    });
}
