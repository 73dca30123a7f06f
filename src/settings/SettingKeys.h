#pragma once
// The one table of the settings: each key once, with its default, the control
// of the preferences window that edits it, and its place in every order the
// program walks the keys in. Reading, validating, filling the window and
// saving take their orders from here instead of listing keys.
#include <span>
#include <string>

#include "settings/WidgetSettings.h"

struct SettingKey {
    // How the preferences window shows the setting, and so how its text is
    // read from the control and put back.
    enum class Kind {
        None,          // no control edits it
        CheckBox,      // "1" checked, "0" not
        ListPosition,  // the chosen entry's position, from 0
        Slider,        // the slider's value
        Text,          // the box's text as it is
        FontSizeText,  // a text box showing the size in whole points the window uses
    };
    struct Control {
        const char* name = nullptr;
        Kind kind = Kind::None;
        // The step of filling the window that gives the control its value
        // (the step's number is the line an error there is reported with),
        // and the control's place within that step.
        int fillLine = 0, fillPlace = 0;
        int copyRank = 0;  // place when Save copies the controls into the record
    };

    const char* name;
    std::string WidgetSettings::*field;
    const char* defaultValue;  // nullptr: no default, the field may stay empty
    int validationRank = 0;    // place in validateInputs: every key with a default has one
    int saveRank = 0;          // place among the keys Save writes; 0: Save leaves it alone
    Control control{};
};

// Every key that readSettingsFile handles, in reading order.
std::span<const SettingKey> settingKeys();
const SettingKey* findSettingKey(const std::string& name);  // letter case ignored

// The orders derived from the table.
std::span<const SettingKey* const> keysInValidationOrder();
std::span<const SettingKey* const> keysInSaveOrder();
std::span<const SettingKey* const> controlsInFillOrder();
std::span<const SettingKey* const> controlsInCopyOrder();
