#pragma once
// The settings record: one text field per key of settings.ini, read, validated
// and written in the orders of the key table (SettingKeys.h).
#include <string>

struct WidgetSettings {
    std::string startup, gaugeFunctions, planetSelection, enableTooltips, enableBalloonTooltips,
        showTaskbar, gaugeSize, scrollWheelDirection, aspectHidden, widgetPosition, widgetLandscape,
        widgetPortrait, landscapeHoffset, landscapeYoffset, portraitHoffset, portraitYoffset,
        prefsFont, prefsFontSize, prefsFontItalics, prefsFontColour, enableSounds, debug,
        dblClickCommand, openFile, defaultEditor, maximiseFormX, maximiseFormY, lastSelectedTab,
        skinTheme, windowLevel, preventDragging, opacity, widgetHidden, hidingTime, ignoreMouse,
        firstTimeRun;

    // Keys outside the read order.
    std::string unhide, formXPos, formYPos;

    std::string settingsFolder;                    // without trailing backslash
    std::string settingsFile;                      // full path of settings.ini
    std::string appFolderSuffix = "\\Orvelle";
    std::string settingsSection = "Software\\Orvelle";
};

// Points the record at the settings folder and file, creating both when missing.
void getToolSettingsFile(WidgetSettings& settings);
// Fills every field from the file; widgetHidden is always "0" at start. A file
// that is there but cannot be read is reported, makes no first start, and is
// not written until a later start reads it.
void readSettingsFile(WidgetSettings& settings, const std::string& section, const std::string& file);
// Replaces every empty field that has a default by that default; nothing else.
void validateInputs(WidgetSettings& settings);
// Writes one field to the file under its key.
void putSetting(const WidgetSettings& settings, const std::string& key, const std::string& value);

// Has the system start `program` when the user logs on, or no longer; the
// result is not examined.
void savestring(bool on, const std::string& program);
