// Filling the window from the settings record when it loads. Filling counts as
// editing: a control given a value it does not hold runs its change handler.
#include <algorithm>
#include <string>

#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsFont.h"
#include "prefs/PrefsTables.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingValues.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"

namespace {

// The leading number of a field, rounded; far-out values are pinned so they
// stay out of every control's range instead of overflowing.
int wholeNumber(const std::string& text) {
    const double number = std::clamp(tk::leadingNumber(text), -1e9, 1e9);
    return static_cast<int>(tk::roundHalfEven(number));
}

// A check box shows checked only for 1; any other number leaves it unchecked.
void fillCheck(tk::CheckBox& box, const std::string& field) { box.setValue(wholeNumber(field) == 1 ? 1 : 0); }

// A list position the list does not have shows nothing chosen.
void fillList(tk::ComboBox& list, const std::string& field) {
    const int position = wholeNumber(field);
    list.setListIndex(position >= 0 && position < static_cast<int>(list.items().size()) ? position : -1);
}

// The slider clamps to its range.
void fillSlider(tk::Slider& slider, const std::string& field) { slider.setValue(wholeNumber(field)); }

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

void planetPrefs::adjustPrefsControls() {
    int line = 0;
    try {
        WidgetSettings& s = settings();
        line = 1;
        fillCheck(check("chkGaugeFunctions"), s.gaugeFunctions);
        fillCheck(check("chkGenStartup"), s.startup);
        line = 2;
        fillSlider(slider("sliGaugeSize"), s.gaugeSize);
        line = 3;
        fillList(combo("cmbScrollWheelDirection"), s.scrollWheelDirection);
        line = 4;
        fillCheck(check("chkEnableTooltips"), s.enableTooltips);
        fillCheck(check("chkEnableBalloonTooltips"), s.enableBalloonTooltips);
        fillCheck(check("chkShowTaskbar"), s.showTaskbar);
        fillCheck(check("chkEnableSounds"), s.enableSounds);
        line = 5;
        fillList(combo("cmbDebug"), s.debug);
        line = 6;
        text("txtDblClickCommand").setText(s.dblClickCommand);
        text("txtOpenFile").setText(s.openFile);
        text("txtDefaultEditor").setText(s.defaultEditor);
        line = 7;
        if (!s.prefsFont.empty())
            changeFormFont(*this, s.prefsFont, settingAs16Bit(s.prefsFontSize), 0, 0, settingIsTrue(s.prefsFontItalics),
                           settingAs32Bit(s.prefsFontColour));
        line = 8;
        text("txtPrefsFont").setText(s.prefsFont);
        text("txtPrefsFontSize").setText(s.prefsFontSize);
        line = 9;
        fillList(combo("cmbAspectHidden"), s.aspectHidden);
        fillList(combo("cmbWidgetPosition"), s.widgetPosition);
        line = 10;
        if (s.preventDragging == "1") showLivePositionInBoxes(*this);
        line = 11;
        fillList(combo("cmbWidgetLandscape"), s.widgetLandscape);
        fillList(combo("cmbWidgetPortrait"), s.widgetPortrait);
        line = 12;
        text("txtLandscapeHoffset").setText(s.landscapeHoffset);
        text("txtLandscapeVoffset").setText(s.landscapeYoffset);
        text("txtPortraitHoffset").setText(s.portraitHoffset);
        text("txtPortraitYoffset").setText(s.portraitYoffset);
        line = 13;
        fillList(combo("cmbWindowLevel"), s.windowLevel);
        fillCheck(check("chkIgnoreMouse"), s.ignoreMouse);
        fillCheck(check("chkPreventDragging"), s.preventDragging);
        line = 14;
        fillSlider(slider("sliOpacity"), s.opacity);
        fillCheck(check("chkWidgetHidden"), s.widgetHidden);
        fillList(combo("cmbHidingTime"), s.hidingTime);
    } catch (const tk::ProcessEnded&) {
        throw;
    } catch (...) {
        tk::reportCurrentError("adjustPrefsControls", std::string(prefsLabel) + " on line " + std::to_string(line));
    }
}

