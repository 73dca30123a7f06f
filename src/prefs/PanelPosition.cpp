// The Position tab: hiding in one screen aspect, placement by percent, the
// fixed positions per aspect and the lock.
#include "menu/MenuForm.h"
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {

// Order: landscape X, landscape Y, portrait X, portrait Y. The enableSaveOn call in
// buildPositionPanel lists the entries by index 0 to 3, so it must follow this order.
constexpr const char* positionBoxes[] = {"txtLandscapeHoffset", "txtLandscapeVoffset", "txtPortraitHoffset",
                                         "txtPortraitYoffset"};

// Index 1 hides the planet in portrait, index 2 hides it in landscape, and index 0 never hides.
// Example: aspect "landscape" with index 1 gives false, so the planet shows.
void cmbAspectHidden_Click(planetPrefs& p) {
    tk::trapped("cmbAspectHidden_Click", prefsLabel, [&] {
        const std::string& aspect = state().screen.aspectRatio;
        const int chosen = p.combo("cmbAspectHidden").listIndex();
        // Hidden is set on every change, so picking a mode for the other aspect also un-hides a
        // planet hidden for this one.
        planetWidget().Hidden((aspect == "portrait" && chosen == 1) || (aspect == "landscape" && chosen == 2));
        p.enableSave();
    });
}

// Index 1 means placement by percent. It resets both lock lists to entry 0 and disables them and
// the four position boxes. Any other index enables them but keeps their current entries.
void cmbWidgetPosition_Click(planetPrefs& p) {
    tk::ResumeNext next{"cmbWidgetPosition_Click", prefsLabel};
    next([&] { p.enableSave(); });
    const bool byPercent = p.combo("cmbWidgetPosition").listIndex() == 1;
    if (byPercent) {
        next([&] { p.combo("cmbWidgetLandscape").setListIndex(0); });
        next([&] { p.combo("cmbWidgetPortrait").setListIndex(0); });
    }
    for (const char* name : {"cmbWidgetLandscape", "cmbWidgetPortrait"})
        next([&] { p.get<tk::Control>(name).setEnabled(!byPercent); });
    for (const char* name : positionBoxes) next([&] { p.get<tk::Control>(name).setEnabled(!byPercent); });
}

void chkPreventDragging_Click(planetPrefs& p) {
    tk::ResumeNext next{"chkPreventDragging_Click", prefsLabel};
    next([&] { p.enableSave(); });
    const bool locked = p.check("chkPreventDragging").checked();
    // The widget, the stored setting and the menu's lock tick are set from one reading of the box,
    // so the three agree.
    next([&] { planetWidget().Locked(locked); });
    next([&] { settings().preventDragging = checkText(locked); });
    next([&] { menuForm().item("mnuLockWidget").checked = locked; });
    next([&] {
        // Locking fills the current aspect's boxes with the live position. Unlocking clears only
        // that aspect's boxes, so the other aspect's stored figures stay.
        if (locked) {
            showLivePositionInBoxes(p);
        } else {
            auto [left, top] = currentAspectBoxes(p);
            left->setText("");
            top->setText("");
        }
    });
}

}  // namespace

// Only the exact text "landscape" selects the landscape boxes. Any other aspect value, including
// an empty one, gets the portrait pair.
std::pair<tk::TextBox*, tk::TextBox*> currentAspectBoxes(planetPrefs& prefs) {
    if (state().screen.aspectRatio == "landscape")
        return {&prefs.text("txtLandscapeHoffset"), &prefs.text("txtLandscapeVoffset")};
    return {&prefs.text("txtPortraitHoffset"), &prefs.text("txtPortraitYoffset")};
}

// The boxes show the form's present left and top. The tooltips show the last sampled maximiseFormX
// and maximiseFormY settings, which may differ from the live position.
void showLivePositionInBoxes(planetPrefs& prefs) {
    auto [left, top] = currentAspectBoxes(prefs);
    const tk::WidgetForm& form = planetForm();
    left->setText(tk::numberTextSingle(form.left()));
    top->setText(tk::numberTextSingle(form.top()));
    const WidgetSettings& s = settings();
    left->setTooltipText("Last Sampled Form X Horizontal Position : " + s.maximiseFormX + "px");
    top->setTooltipText("Last Sampled Form Y Vertical Position : " + s.maximiseFormY + "px");
}

void buildPositionPanel(planetPrefs& prefs, tk::Frame& inner) {
    buildRows(prefs, inner,
              {
                  {.label = "Aspect Ratio Hidden Mode :", .kind = RowKind::Combo, .name = "cmbAspectHidden",
                   .width = 1500},
                  {.label = "Widget Position by Percent:", .kind = RowKind::Combo, .name = "cmbWidgetPosition",
                   .width = 1500},
                  {.label = "Widget Locked in Landscape:", .kind = RowKind::Combo, .name = "cmbWidgetLandscape",
                   .width = 1500},
                  {.label = "Landscape Left X pos :", .kind = RowKind::Text, .name = "txtLandscapeHoffset",
                   .width = 1500},
                  {.label = "Landscape Top Y pos :", .kind = RowKind::Text, .name = "txtLandscapeVoffset",
                   .width = 1500},
                  {.label = "Widget Locked in Portrait:", .kind = RowKind::Combo, .name = "cmbWidgetPortrait",
                   .width = 1500},
                  {.label = "Portrait Left X pos :", .kind = RowKind::Text, .name = "txtPortraitHoffset",
                   .width = 1500},
                  {.label = "Portrait Top Y pos :", .kind = RowKind::Text, .name = "txtPortraitYoffset",
                   .width = 1500},
                  {.label = "", .kind = RowKind::Check, .name = "chkPreventDragging",
                   .caption = "Widget Position Locked. *"},
              },
              panelColumns());
    // Both calls assign change handlers, so each control's handler is set once here and must not
    // be set again elsewhere.
    planetPrefs* p = &prefs;
    enableSaveOn(prefs, {"cmbWidgetLandscape", "cmbWidgetPortrait"});
    enableSaveOn(prefs, {positionBoxes[0], positionBoxes[1], positionBoxes[2], positionBoxes[3]});
    onChange(prefs, "cmbAspectHidden", [p] { cmbAspectHidden_Click(*p); });
    onChange(prefs, "cmbWidgetPosition", [p] { cmbWidgetPosition_Click(*p); });
    onChange(prefs, "chkPreventDragging", [p] { chkPreventDragging_Click(*p); });
}
