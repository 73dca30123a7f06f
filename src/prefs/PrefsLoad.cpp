// Filling the window from the settings record when it loads. Filling counts as
// editing: a control given a value it does not hold runs its change handler.
#include <string>

#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsFont.h"
#include "prefs/PrefsTables.h"
#include "settings/ProcessRecord.h"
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
    const auto step = [](int line, const auto& body) {
        const std::string label = std::string(prefsLabel) + " on line " + std::to_string(line);
        tk::trapped("adjustPrefsControls", label.c_str(), body);
    };
    step(1, [&] {
        fillCheck(check("chkGaugeFunctions"), s.gaugeFunctions);
        fillCheck(check("chkGenStartup"), s.startup);
    });
    step(2, [&] { fillSlider(slider("sliGaugeSize"), s.gaugeSize); });
    step(3, [&] { fillList(combo("cmbScrollWheelDirection"), s.scrollWheelDirection); });
    step(4, [&] {
        fillCheck(check("chkEnableTooltips"), s.enableTooltips);
        fillCheck(check("chkEnableBalloonTooltips"), s.enableBalloonTooltips);
        fillCheck(check("chkShowTaskbar"), s.showTaskbar);
        fillCheck(check("chkEnableSounds"), s.enableSounds);
    });
    step(5, [&] { fillList(combo("cmbDebug"), s.debug); });
    step(6, [&] {
        text("txtDblClickCommand").setText(s.dblClickCommand);
        text("txtOpenFile").setText(s.openFile);
        text("txtDefaultEditor").setText(s.defaultEditor);
    });
    step(7, [&] {
        if (!s.prefsFont.empty())
            changeFormFont(*this, s.prefsFont, fontSizeSetting(s.prefsFontSize), 0, 0,
                           settingIsTrue(s.prefsFontItalics), colourSetting(s.prefsFontColour));
    });
    step(8, [&] {
        text("txtPrefsFont").setText(s.prefsFont);
        // The size the window is shown in, which Save then keeps.
        text("txtPrefsFontSize").setText(std::to_string(fontSizeSetting(s.prefsFontSize)));
    });
    step(9, [&] {
        fillList(combo("cmbAspectHidden"), s.aspectHidden);
        fillList(combo("cmbWidgetPosition"), s.widgetPosition);
    });
    step(10, [&] {
        if (s.preventDragging == "1") showLivePositionInBoxes(*this);
    });
    step(11, [&] {
        fillList(combo("cmbWidgetLandscape"), s.widgetLandscape);
        fillList(combo("cmbWidgetPortrait"), s.widgetPortrait);
    });
    step(12, [&] {
        text("txtLandscapeHoffset").setText(s.landscapeHoffset);
        text("txtLandscapeVoffset").setText(s.landscapeYoffset);
        text("txtPortraitHoffset").setText(s.portraitHoffset);
        text("txtPortraitYoffset").setText(s.portraitYoffset);
    });
    step(13, [&] {
        fillList(combo("cmbWindowLevel"), s.windowLevel);
        fillCheck(check("chkIgnoreMouse"), s.ignoreMouse);
        fillCheck(check("chkPreventDragging"), s.preventDragging);
    });
    step(14, [&] {
        fillSlider(slider("sliOpacity"), s.opacity);
        fillCheck(check("chkWidgetHidden"), s.widgetHidden);
        fillList(combo("cmbHidingTime"), s.hidingTime);
    });
}
