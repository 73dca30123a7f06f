#include "settings/WidgetSettings.h"

#include "platform/FileHelpers.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

void getToolSettingsFile(WidgetSettings& settings) {
    tk::trapped("getToolSettingsFile", "Form modMain", [&] {
        settings.settingsFolder = fSpecialFolder(CSIDL_APPDATA_FOLDER) + settings.appFolderSuffix;
        settings.settingsFile = settings.settingsFolder + "\\settings.ini";
        if (!fDirExists(settings.settingsFolder) && !tk::services().createFolder(settings.settingsFolder))
            throw tk::RuntimeError(76, "Path not found");
        if (!fFExists(settings.settingsFile) && !tk::services().createEmptyFile(settings.settingsFile))
            throw tk::RuntimeError(75, "Path/File access error");
    });
}

void readSettingsFile(WidgetSettings& settings, const std::string& section, const std::string& file) {
    tk::trapped("readSettingsFile", "Module common2", [&] {
        if (!fFExists(file)) return;
        // One read and one parse for every key: a large file would cost one per key.
        const std::optional<IniText> ini = readINIFile(file);
        for (const SettingKey& key : settingKeys()) {
            // A hidden widget always comes back at start.
            if (key.field == &WidgetSettings::widgetHidden)
                settings.*key.field = "0";
            else
                settings.*key.field = ini ? iniSetting(*ini, section, key.name) : std::string();
        }
    });
}

void validateInputs(WidgetSettings& settings) {
    tk::trapped("validateInputs", "form modMain", [&] {
        for (const SettingKey* key : keysInValidationOrder())
            if ((settings.*key->field).empty()) settings.*key->field = key->defaultValue;
    });
}

void putSetting(const WidgetSettings& settings, const std::string& key, const std::string& value) {
    sPutINISetting(settings.settingsSection, key, value, settings.settingsFile);
}

void savestring(const std::string& rootKey, const std::string& subkeyPath, const std::string& valueName,
                const std::string& value) {
    tk::trapped("savestring", "module module1",
                [&] { tk::services().writeRegistryString(rootKey, subkeyPath, valueName, value); });
}
