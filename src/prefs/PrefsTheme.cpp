// The window's colour themes: a shade for the window and most of its
// controls with a matching set of tab pictures, chosen from the right-click
// menu or, in automatic mode, from the system's button-face colour.
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

struct Shade {
    int red, green, blue;
};
constexpr Shade darkShade{212, 208, 199}, lightShade{240, 240, 240};
// The classic button face, one step of blue from the dark shade: the colour
// that means the classic look to automatic mode.
constexpr tk::Colour classicButtonFace = tk::rgb(212, 208, 200);

constexpr const char* module1 = "Module Module1";

// The kinds that take the window's shade in the walk over its controls;
// text boxes, lists, pictures and sliders keep their own colours.
bool takesShade(tk::ControlKind kind) {
    switch (kind) {
    case tk::ControlKind::Button:
    case tk::ControlKind::CheckBox:
    case tk::ControlKind::Label:
    case tk::ControlKind::Frame:
        return true;
    default:
        return false;
    }
}

void applyShade(planetPrefs& prefs, const Shade& shade) { prefs.setThemeShade(shade.red, shade.green, shade.blue); }

}  // namespace

void planetPrefs::wireThemes() {
    themeTimer.onTick = [this] { themeTimer_Timer(); };
    prefsMnuPopmenu.item("mnuDark").onClick = [this] { mnuDark_Click(); };
    prefsMnuPopmenu.item("mnuLight").onClick = [this] { mnuLight_Click(); };
    prefsMnuPopmenu.item("mnuAuto").onClick = [this] { mnuAuto_Click(); };
}

// Any theme but "dark" loads as light; the setting keeps its text.
void planetPrefs::adjustPrefsTheme() {
    tk::trapped("adjustPrefsTheme", prefsLabel, [this] {
        applyShade(*this, settings().skinTheme == "dark" ? darkShade : lightShade);
    });
}

// Each step goes on after a failing one. The picture set and check marks
// follow the red value alone.
void planetPrefs::setThemeShade(int red, int green, int blue) {
    tk::ResumeNext next{"setThemeShade", module1};
    const tk::Colour shade = tk::rgb(red, green, blue);
    next([&] { setBackColour(shade); });
    next([&] {
        for (const auto& control : controls())
            if (takesShade(control->kind())) control->setBackColour(shade);
    });
    next([&] {
        const bool dark = red == darkShade.red;
        prefsMnuPopmenu.item("mnuLight").checked = !dark;
        prefsMnuPopmenu.item("mnuDark").checked = dark;
        setIconImages(dark ? "dark" : "light");
    });
    next([&] { slider("sliGaugeSize").setBackColour(shade); });
    next([&] { slider("sliOpacity").setBackColour(shade); });
    next([&] { text("txtAboutText").setBackColour(shade); });
    next([&] { putSetting(settings(), "skinTheme", settings().skinTheme); });
}

// ---------------------------------------------------------------- the submenu

namespace {

// The two captions name the theme in force.
void showCaptions(tk::Menu& menu, bool dark) {
    menu.item("mnuDark").caption = dark ? "Dark Theme Enabled" : "Dark Theme Enable";
    menu.item("mnuLight").caption = dark ? "Light Theme Enable" : "Light Theme Enabled";
}

void leaveAutomaticMode(planetPrefs& prefs) {
    tk::MenuItem& automatic = prefs.prefsMnuPopmenu.item("mnuAuto");
    automatic.caption = "Auto Theme Disabled - Click to Enable";
    automatic.checked = false;
    prefs.themeTimer.setEnabled(false);
}

// A theme chosen by hand ends automatic mode, without a message.
void chooseTheme(planetPrefs& prefs, bool dark) {
    leaveAutomaticMode(prefs);
    showCaptions(prefs.prefsMnuPopmenu, dark);
    settings().skinTheme = dark ? "dark" : "light";
    applyShade(prefs, dark ? darkShade : lightShade);
}

}  // namespace

void planetPrefs::mnuDark_Click() { tk::trapped("mnuDark_Click", prefsLabel, [this] { chooseTheme(*this, true); }); }

void planetPrefs::mnuLight_Click() {
    tk::trapped("mnuLight_Click", prefsLabel, [this] { chooseTheme(*this, false); });
}

void planetPrefs::mnuAuto_Click() {
    tk::trapped("mnuAuto_Click", prefsLabel, [this] {
        if (themeTimer.enabled()) {
            tk::services().messageBox("Automatic Theme Selection is now Disabled", "Orvelle", tk::MsgButtons::Ok,
                                      tk::MsgIcon::None);
            leaveAutomaticMode(*this);
            return;
        }
        tk::services().messageBox("Auto Theme Selection Enabled. If the o/s theme changes the utility should "
                                  "automatically skin the utility to suit the theme.",
                                  "Orvelle", tk::MsgButtons::Ok, tk::MsgIcon::None);
        tk::MenuItem& automatic = prefsMnuPopmenu.item("mnuAuto");
        automatic.caption = "Auto Theme Enabled - Click to Disable";
        automatic.checked = true;
        themeTimer.setEnabled(true);
        setThemeColour();
    });
}

// ---------------------------------------------------------------- automatic mode

// A tick that finds the button face as it was does nothing more than read it.
void planetPrefs::themeTimer_Timer() {
    tk::trapped("themeTimer_Timer", prefsLabel, [this] {
        if (tk::services().buttonFaceColour() != static_cast<tk::Colour>(state().lastButtonFaceColour))
            setThemeColour();
    });
}

void planetPrefs::setThemeColour() {
    tk::trapped("setThemeColour", "module module1", [this] {
        if (tk::services().visualStylesActive()) {
            setModernThemeColours();
        } else {
            settings().skinTheme = "dark";
            applyShade(*this, darkShade);
        }
        showCaptions(prefsMnuPopmenu, settings().skinTheme == "dark");
        state().lastButtonFaceColour = static_cast<long>(tk::services().buttonFaceColour());
    });
}

void planetPrefs::setModernThemeColours() {
    tk::trapped("setModernThemeColours", module1, [this] {
        const bool classic = tk::services().buttonFaceColour() == classicButtonFace;
        settings().skinTheme = classic ? "dark" : "light";
        applyShade(*this, classic ? darkShade : lightShade);
    });
}
