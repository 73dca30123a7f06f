#include "settings/WidgetSettings.h"

#include <array>

#include "platform/FileHelpers.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"

namespace {

using W = WidgetSettings;

const std::array<SettingKey, 36> keyTable{{
    {"startup", &W::startup, "1"},
    {"gaugeFunctions", &W::gaugeFunctions, "1"},
    {"planetSelection", &W::planetSelection, "0"},
    {"enableTooltips", &W::enableTooltips, "1"},
    {"enableBalloonTooltips", &W::enableBalloonTooltips, "1"},
    {"showTaskbar", &W::showTaskbar, "0"},
    {"gaugeSize", &W::gaugeSize, "25"},
    {"scrollWheelDirection", &W::scrollWheelDirection, "1"},
    {"aspectHidden", &W::aspectHidden, "0"},
    {"widgetPosition", &W::widgetPosition, "0"},
    {"widgetLandscape", &W::widgetLandscape, "0"},
    {"widgetPortrait", &W::widgetPortrait, "0"},
    {"landscapeHoffset", &W::landscapeHoffset, nullptr},
    {"landscapeYoffset", &W::landscapeYoffset, nullptr},
    {"portraitHoffset", &W::portraitHoffset, nullptr},
    {"portraitYoffset", &W::portraitYoffset, nullptr},
    {"prefsFont", &W::prefsFont, "times new roman"},
    {"prefsFontSize", &W::prefsFontSize, "8"},
    {"prefsFontItalics", &W::prefsFontItalics, "false"},
    {"prefsFontColour", &W::prefsFontColour, "0"},
    {"enableSounds", &W::enableSounds, "1"},
    {"debug", &W::debug, "0"},
    {"dblClickCommand", &W::dblClickCommand, nullptr},
    {"openFile", &W::openFile, nullptr},
    {"defaultEditor", &W::defaultEditor, nullptr},
    {"maximiseFormX", &W::maximiseFormX, nullptr},
    {"maximiseFormY", &W::maximiseFormY, nullptr},
    {"lastSelectedTab", &W::lastSelectedTab, "general"},
    {"skinTheme", &W::skinTheme, "dark"},
    {"windowLevel", &W::windowLevel, "1"},
    {"preventDragging", &W::preventDragging, "0"},
    {"opacity", &W::opacity, "100"},
    {"widgetHidden", &W::widgetHidden, "0"},
    {"hidingTime", &W::hidingTime, "0"},
    {"ignoreMouse", &W::ignoreMouse, "0"},
    {"firstTimeRun", &W::firstTimeRun, "true"},
}};

// The order in which defaults are filled in.
constexpr std::array<const char*, 27> validationOrder{
    "gaugeFunctions", "planetSelection", "startup", "enableTooltips", "enableBalloonTooltips",
    "showTaskbar", "gaugeSize", "scrollWheelDirection", "prefsFont", "prefsFontSize",
    "prefsFontItalics", "prefsFontColour", "enableSounds", "aspectHidden", "widgetPosition",
    "widgetLandscape", "widgetPortrait", "debug", "preventDragging", "windowLevel", "opacity",
    "widgetHidden", "hidingTime", "ignoreMouse", "firstTimeRun", "lastSelectedTab", "skinTheme"};

}  // namespace

std::span<const SettingKey> settingKeys() { return keyTable; }

const SettingKey* findSettingKey(const std::string& name) {
    for (const SettingKey& key : keyTable)
        if (tk::equalsNoCase(key.name, name)) return &key;
    return nullptr;
}

void getToolSettingsFile(WidgetSettings& settings) {
    // Each start tells what is wrong with the file afresh.
    forgetReportedFailure();
    trappedOnce("getToolSettingsFile", "Form modMain", [&] {
        settings.settingsFolder = fSpecialFolder(CSIDL_APPDATA_FOLDER) + settings.appFolderSuffix;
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
        for (const SettingKey& key : keyTable) {
            // A hidden widget always comes back at start.
            if (key.field == &W::widgetHidden)
                settings.*key.field = "0";
            else
                settings.*key.field = iniSetting(*ini, section, key.name);
        }
    });
}

void validateInputs(WidgetSettings& settings) {
    tk::trapped("validateInputs", "form modMain", [&] {
        for (const char* name : validationOrder) {
            const SettingKey* key = findSettingKey(name);
            if ((settings.*key->field).empty()) settings.*key->field = key->defaultValue;
        }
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
