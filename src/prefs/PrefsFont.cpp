// The preferences font: the Font button, the system's font dialog, and the
// font applied to a window's controls.
#include "prefs/PrefsFont.h"

#include <limits>

#include "platform/FileHelpers.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingValues.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/Services.h"

namespace {

// Shown on the Fonts tab when no face is stored.
constexpr const char* fallbackFace = "arial";

// Only these kinds take the chosen font; changeFormFont skips every other kind, such as pictures
// and sliders.
bool isTextBearing(tk::ControlKind kind) {
    switch (kind) {
    case tk::ControlKind::TextBox:
    case tk::ControlKind::Button:
    case tk::ControlKind::Label:
    case tk::ControlKind::ComboBox:
    case tk::ControlKind::CheckBox:
    case tk::ControlKind::Frame:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The dialog opens on the record's face, size and style; the system offers its
// nearest face when that one is not installed.
bool fDialogFont(FontChoice& record) {
    // Stays false on a cancel and on any error the trap catches, so callers see only a confirmed
    // choice as chosen.
    bool confirmed = false;
    tk::trapped("fDialogFont", "Module module1", [&] {
        tk::FontDialogRequest request;
        request.pointSize = record.size;
        request.weight = record.weight;
        request.italic = record.italic;
        request.underline = record.underline;
        request.faceName = record.name;
        request.colour = static_cast<std::uint32_t>(record.colour);
        // An empty result means the user cancelled, and the record is then left exactly as it came
        // in.
        const std::optional<tk::FontDialogChoice> choice = tk::services().fontDialog(request);
        if (!choice) return;
        record.weight = choice->weight;
        record.italic = choice->italic;
        record.underline = choice->underline;
        record.name = choice->faceName;
        // The dialog's point size is rounded and held to the 16-bit range, so a size above 32767
        // is stored as 32767.
        record.size = static_cast<int>(roundedInRange(choice->pointSize, std::numeric_limits<std::int16_t>::min(),
                                                      std::numeric_limits<std::int16_t>::max()));
        record.colour = static_cast<std::int32_t>(choice->colour);
        confirmed = true;
    });
    return confirmed;
}

// A cancelled dialog leaves the values as they were.
void displayFontSelector(FontChoice& font, bool& chosen) {
    tk::trapped("displayFontSelector", "module module1", [&] {
        // Working on a copy keeps the caller's values untouched when the dialog is cancelled.
        FontChoice record = font;
        chosen = fDialogFont(record);
        if (!chosen) return;
        // A confirmed dialog with no face name still yields a usable face for changeFormFont and
        // the settings.
        if (record.name.empty()) record.name = "times new roman";
        // fDialogFont never sets style, so the caller's style is carried across the copy-back
        // unchanged.
        const int style = font.style;
        font = record;
        font.style = style;
    });
}

void changeFont(tk::Form& target, bool apply, FontChoice& font, bool& chosen) {
    tk::trapped("changeFont", "Module Module1", [&] {
        // Weight and style are cleared before the dialog opens, so the dialog always starts from
        // weight 0.
        font.weight = 0;
        font.style = 0;
        chosen = false;
        displayFontSelector(font, chosen);
        // The target is changed only after a confirmed choice with a face name; a cancel leaves
        // the window as it was.
        if (chosen && !font.name.empty() && apply)
            changeFormFont(target, font.name, font.size, font.weight, font.style, font.italic, font.colour);
    });
}

void changeFormFont(tk::Form& window, const std::string& name, int size, int, int, bool italic, std::int32_t colour) {
    tk::trapped("changeFormFont", "module module1", [&] {
        // Painting is held for the whole loop, so the window redraws once after every control has
        // its font.
        tk::PaintHold hold(window);
        for (const auto& control : window.controls()) {
            if (!isTextBearing(control->kind())) continue;
            tk::Font font = control->font();
            // An empty name or a size of 0 or less keeps the control's own face or size, while
            // italic is always set.
            if (!name.empty()) font.name = name;
            if (size > 0) font.size = size;
            font.italic = italic;
            control->setFont(font);
            if (control->kind() != tk::ControlKind::Button)
                control->setForeColour(static_cast<tk::Colour>(colour));
        }
    });
}

void planetPrefs::btnPrefsFont_Click() {
    tk::trapped("btnPrefsFont_Click", prefsLabel, [this] {
        // Called first, so even a cancelled dialog leaves Save enabled.
        enableSave();
        WidgetSettings& s = settings();
        FontChoice font;
        font.name = s.prefsFont;
        // A stored size or colour the window cannot use gives the sound one
        // the window shows after filling.
        font.size = fontSizeSetting(s.prefsFontSize);
        font.italic = settingIsTrue(s.prefsFontItalics);
        font.colour = colourSetting(s.prefsFontColour);
        bool chosen = false;
        changeFont(*this, true, font, chosen);

        // Stored whether or not the dialog was confirmed.
        s.prefsFont = font.name;
        s.prefsFontSize = std::to_string(font.size);
        s.prefsFontItalics = font.italic ? "True" : "False";
        s.prefsFontColour = std::to_string(font.colour);
        // The settings file is written only when it already exists; otherwise the new values live
        // in the in-memory record alone.
        if (fFExists(s.settingsFile))
            sPutINISettings(s.settingsSection,
                            {{"prefsFont", s.prefsFont},
                             {"prefsFontSize", s.prefsFontSize},
                             {"prefsFontItalics", s.prefsFontItalics},
                             {"PrefsFontColour", s.prefsFontColour}},
                            s.settingsFile);

        // With no face stored, the box shows the fallback face, while the stored setting stays
        // empty.
        const std::string shownName = font.name.empty() ? fallbackFace : font.name;
        tk::TextBox& nameBox = text("txtPrefsFont");
        nameBox.setText(shownName);
        tk::Font boxFont = nameBox.font();
        boxFont.name = shownName;
        // A size of 0 keeps the box's current font size, but the size box below still shows 0.
        if (font.size > 0) boxFont.size = font.size;
        boxFont.italic = font.italic;
        nameBox.setFont(boxFont);
        nameBox.setForeColour(static_cast<tk::Colour>(font.colour));
        text("txtPrefsFontSize").setText(std::to_string(font.size));
    });
}
