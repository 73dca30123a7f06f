// The General tab: double-click functions and starting with Windows. Both
// boxes carry the asterisk: a change is stored at once, before any Save.
#include "menu/HideLock.h"
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingValues.h"

namespace {

// Whether the record already says what the box shows, read as filling reads
// it: filling then stores nothing, and only a change of the box is written.
bool recordShows(const std::string& field, bool checked) { return (settingWholeNumber(field) == 1) == checked; }

void chkGaugeFunctions_Click(planetPrefs& p) {
    p.enableSave();
    const bool on = p.check("chkGaugeFunctions").checked();
    if (recordShows(settings().gaugeFunctions, on)) return;
    setGaugeFunctions(on);
}

void chkGenStartup_Click(planetPrefs& p) {
    p.enableSave();
    const bool on = p.check("chkGenStartup").checked();
    WidgetSettings& s = settings();
    if (recordShows(s.startup, on)) return;
    s.startup = checkText(on);
    writeStartWithWindows(s.startup);
    putSetting(s, "startup", s.startup);
}

}  // namespace

void buildGeneralPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Stamp Functions :", .kind = RowKind::Check, .name = "chkGaugeFunctions",
                   .caption = "Double Click Enabled *"},
                  {.label = "Auto Start :", .kind = RowKind::Check, .name = "chkGenStartup",
                   .caption = "Run this widget at Windows Startup *"},
              },
              panelColumns());
    planetPrefs* p = &prefs;
    onChange(prefs, "chkGaugeFunctions",
             reportingHandler("chkGaugeFunctions_Click", [p] { chkGaugeFunctions_Click(*p); }));
    onChange(prefs, "chkGenStartup", reportingHandler("chkGenStartup_Click", [p] { chkGenStartup_Click(*p); }));
}
