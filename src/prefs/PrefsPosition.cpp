// Where the preferences window reopens: its left and top edges, stored by a
// timer while the window is loaded and once more when it unloads.
#include <string>

#include "placement/Placement.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"

namespace {

// Takes the number at the start of the stored text and rounds it to a whole twip count.
int wholeTwips(const std::string& text) { return static_cast<int>(tk::roundHalfEven(tk::leadingNumber(text))); }

}  // namespace

void planetPrefs::readPrefsPosition() {
    tk::trapped("readPrefsPosition", "Module Module1", [this] {
        WidgetSettings& s = settings();
        // Both edges are re-read from the file, so the record matches what was last written.
        s.formXPos = fGetINISetting(s.settingsSection, "formXPos", s.settingsFile);
        s.formYPos = fGetINISetting(s.settingsSection, "formYPos", s.settingsFile);
        // With no stored left edge the window is centred: a 19200-twip screen and a 9000-twip
        // window give a left edge of 5100.
        if (!s.formXPos.empty())
            setLeft(wholeTwips(s.formXPos));
        else
            setLeft(state().screen.screenWidthTwips / 2 - width() / 2);
        if (!s.formYPos.empty()) {
            setTop(wholeTwips(s.formYPos));
        } else {
            // The height comes from the live screen: 1080 pixels at 15 twips per pixel give 16200,
            // so a 7000-twip window gets top 4600.
            const tk::ScreenInfo screen = tk::services().screen();
            const int screenHeightTwips =
                static_cast<int>(screen.heightPixels * twipsPerPixelForDpi(screen.dpiY));
            setTop(screenHeightTwips / 2 - height() / 2);
        }
    });
}

void planetPrefs::writePrefsPosition() {
    tk::trapped("writePrefsPosition", prefsLabel, [this] {
        // Only a normal window's place is stored, so a minimised or maximised window never
        // overwrites it.
        if (windowState() != tk::WindowState::Normal) return;
        WidgetSettings& s = settings();
        s.formXPos = std::to_string(left());
        s.formYPos = std::to_string(top());
        sPutINISettings(s.settingsSection, {{"formXPos", s.formXPos}, {"formYPos", s.formYPos}}, s.settingsFile);
    });
}

// Each tick stores the current place, so a move survives even if unloading never runs.
void planetPrefs::positionTimer_Timer() {
    tk::trapped("positionTimer_Timer", prefsLabel, [this] { writePrefsPosition(); });
}
