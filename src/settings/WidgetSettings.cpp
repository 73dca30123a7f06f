#include "settings/WidgetSettings.h"

#include "platform/FileHelpers.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

void getToolSettingsFile(WidgetSettings& settings) {
    // Each start tells what is wrong with the file afresh.
    forgetReportedFailure();
    trappedOnce("getToolSettingsFile", "Form modMain", [&] {
        settings.settingsFolder = fSpecialFolder(tk::Folder::AppData) + settings.appFolderSuffix;
        settings.settingsFile = settings.settingsFolder + "\\settings.ini";
        tk::Services& os = tk::services();
        tk::FileProblem problem;
        if (!fDirExists(settings.settingsFolder) && !os.createFolder(settings.settingsFolder, &problem))
            throw fileError(problem);
        if (!fFExists(settings.settingsFile) && !os.createEmptyFile(settings.settingsFile, &problem))
            throw fileError(problem);
    });
}

void readSettingsFile(WidgetSettings& settings, const std::string& section, const std::string& file) {
    trappedOnce("readSettingsFile", "Module common2", [&] {
        // One read and one parse for every key: a large file would cost one per key.
        tk::FileProblem problem;
        const std::optional<IniText> ini = readINIFile(file, &problem);
        releaseWrites();
        if (!ini && problem.missing) return;
        if (!ini) {
            // Its keys are unknown, not missing: this is no first start, and
            // the defaults standing in for them must not replace them.
            settings.firstTimeRun = "false";
            const tk::RuntimeError why = fileError(problem);
            holdWrites(file, why);
            throw why;
        }
        for (const SettingKey& key : settingKeys()) {
            // A hidden widget always comes back at start.
            if (key.field == &WidgetSettings::widgetHidden)
                settings.*key.field = "0";
            else
                settings.*key.field = iniSetting(*ini, section, key.name);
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

void savestring(bool on, const std::string& program) {
    tk::trapped("savestring", "module module1", [&] { tk::services().setStartWithSystem(on, program); });
}
