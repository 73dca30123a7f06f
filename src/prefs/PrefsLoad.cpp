// Filling the window from the settings record when it loads. Filling counts as
// editing: a control given a value it does not hold runs its change handler.
#include <algorithm>
#include <span>
#include <string>

#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsFont.h"
#include "prefs/PrefsTables.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingKeys.h"
#include "settings/SettingValues.h"
#include "toolkit/Errors.h"

namespace {

// A check box shows checked only for 1; any other number leaves it unchecked.
void fillCheck(tk::CheckBox& box, const std::string& field) { box.setValue(settingWholeNumber(field) == 1 ? 1 : 0); }

// A list position the list does not have shows nothing chosen.
void fillList(tk::ComboBox& list, const std::string& field) {
    const int position = settingWholeNumber(field);
    list.setListIndex(position >= 0 && position < static_cast<int>(list.items().size()) ? position : -1);
}

// The slider clamps to its range.
void fillSlider(tk::Slider& slider, const std::string& field) { slider.setValue(settingWholeNumber(field)); }

// The steps of filling that are no one control's.
constexpr int fontLine = 7, livePositionLine = 10;

void fillControl(planetPrefs& prefs, const SettingKey::Control& control, const std::string& field) {
    switch (control.kind) {
        case SettingKey::Kind::CheckBox: fillCheck(prefs.check(control.name), field); break;
        case SettingKey::Kind::ListPosition: fillList(prefs.combo(control.name), field); break;
        case SettingKey::Kind::Slider: fillSlider(prefs.slider(control.name), field); break;
        case SettingKey::Kind::Text: prefs.text(control.name).setText(field); break;
        // The size the window is shown in, which Save then keeps.
        case SettingKey::Kind::FontSizeText:
            prefs.text(control.name).setText(std::to_string(fontSizeSetting(field)));
            break;
        case SettingKey::Kind::None: break;
    }
}

}  // namespace

void planetPrefs::populatePrefsComboBoxes() {
    tk::ResumeNext next{"populatePrefsComboBoxes", prefsLabel};
    for (const ListSpec& spec : prefsLists()) {
        next([&] {
            tk::ComboBox& list = combo(spec.name);
            list.clear();
            for (const std::string& entry : spec.entries) list.addItem(entry);
        });
    }
}

// Every step is trapped on its own and reported with its line: a step that
// fails costs only its own controls, and the controls after it are filled
// still, so that Save never writes a designed value the user did not see over
// a stored one. A stored value a control cannot show gives it a sound one.
void planetPrefs::adjustPrefsControls() {
    WidgetSettings& s = settings();
    const std::span<const SettingKey* const> controls = controlsInFillOrder();
    const int lastLine = std::max(controls.back()->control.fillLine, livePositionLine);
    for (int line = 1; line <= lastLine; ++line) {
        const std::string label = std::string(prefsLabel) + " on line " + std::to_string(line);
        tk::trapped("adjustPrefsControls", label.c_str(), [&] {
            if (line == fontLine && !s.prefsFont.empty())
                changeFormFont(*this, s.prefsFont, fontSizeSetting(s.prefsFontSize), 0, 0,
                               settingIsTrue(s.prefsFontItalics), colourSetting(s.prefsFontColour));
            if (line == livePositionLine && s.preventDragging == "1") showLivePositionInBoxes(*this);
            for (const SettingKey* key : controls)
                if (key->control.fillLine == line) fillControl(*this, key->control, s.*key->field);
        });
    }
}
