// The About tab: version and credits, the about text with its scroll-bar
// cover, and the four buttons stacked on the right.
#include <algorithm>

#include "menu/MenuCommands.h"
#include "prefs/Panels.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsTabs.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

// The four buttons share one size, and each sits 120 below the one above it.
constexpr int aboutButtonWidth = 1470, aboutButtonHeight = 360;
constexpr int scrollbarCoverWidth = 300;

// This text fills the read-only, multi-line box under the rows.
const char* const aboutText =
    "Orvelle puts a planet on your desktop. Resize it with Ctrl and the mouse wheel, drag it where you like, "
    "lock it in place, hide it for a while, and reach every command with a right-click.";

void debugInfo() {
    // This button only shows a notice and does nothing else.
    tk::services().messageBox("The debug mode is not yet enabled.", "Orvelle", tk::MsgButtons::Ok, tk::MsgIcon::None);
}

// Top to bottom; all but Debug Info. run the widget menu's own commands.
struct AboutButton {
    const char* name;
    const char* caption;
    // The procedure name and label are passed to tk::trapped when the button is clicked.
    const char* procedure;
    const char* label;
    void (*command)();
};
// The array order is the top-to-bottom order of the buttons, and the array is static, so
// references to its entries stay valid.
constexpr AboutButton aboutButtons[] = {
    {"btnUpdate", "&Update", "btnUpdate_Click", prefsLabel, mnuLatest_Click},
    {"btnFacebook", "&Facebook", "btnFacebook_Click", prefsLabel, mnuFacebook_Click},
    {"btnAboutDebugInfo", "Debug &Info.", "btnAboutDebugInfo_Click", "form planetPrefs", debugInfo},
    {"btnDonate", "&Donate", "btnDonate_Click", prefsLabel, mnuCoffee_ClickEvent},
};

}  // namespace

void buildAboutPanel(planetPrefs& prefs, tk::Frame& inner) {
    using namespace prefsGeometry;
    // The buttons are right-aligned to the inner frame, and the third column stops 120 short of
    // them.
    const int buttonsLeft = innerWidth() - aboutButtonWidth;
    const Columns columns{1900, 2020, buttonsLeft - 120};
    // The text box ends where the cover over its scroll bar ends.
    tk::Frame& about = *inner.container();
    const int coverLeft = contentWidth + gutter - 690;
    // The box sits in the inner frame at x = 0, while the cover sits in the About frame. Adding
    // the cover's width and subtracting innerLeft turns the cover's right edge into the box's
    // width, so both end at the same place.
    const int boxWidth = coverLeft + scrollbarCoverWidth - innerLeft;
    const int rowsBottom = buildRows(prefs, inner,
                                     {
                                         {.label = "Version", .kind = RowKind::Note, .name = "lblVersionNumbers",
                                          .caption = "0.0.0", .labelName = "lblVersion"},
                                         {.label = "Originator", .kind = RowKind::Note, .name = "lblOriginatorName",
                                          .caption = "Ada Marlowe", .labelName = "lblOriginator"},
                                         {.label = "Current Developer", .kind = RowKind::Note,
                                          .name = "lblDeveloperName", .caption = "Tomas Reyes",
                                          .labelName = "lblCurrentDeveloper"},
                                         {.label = "Target", .kind = RowKind::Note, .name = "lblTargetSystems",
                                          .caption = "Windows XP, Vista, 7, 8, 10  && 11 + ReactOS",
                                          .labelName = "lblTarget"},
                                         {.label = "", .kind = RowKind::Note, .name = "lblWoW64",
                                          .caption = "(32bit WoW64)"},
                                     },
                                     columns);
    // The 4 matches the four buttons. Each one takes its height plus the 120 gap, so the stack
    // ends 4 * 480 below firstTop.
    const int buttonsBottom = rowMetrics::firstTop + 4 * (aboutButtonHeight + 120);
    // The text starts below whichever is lower, the note rows or the button stack, plus the row
    // gap.
    const int areaTop = std::max(rowsBottom, buttonsBottom) + rowMetrics::rowGap;
    // The box takes the rest of the About frame's inner height, less the bottom margin.
    const int areaHeight = innerHeight(about.height()) - areaTop - innerMargin;
    prefs.add<tk::TextBox>(&inner, "txtAboutText", tk::Rect{0, areaTop, boxWidth, areaHeight}, aboutText,
                           tk::TextBoxStyle{.readOnly = true, .multiLine = true});

    int top = rowMetrics::firstTop;
    for (const AboutButton& b : aboutButtons) {
        prefs.add<tk::Button>(&inner, b.name, tk::Rect{buttonsLeft, top, aboutButtonWidth, aboutButtonHeight},
                              b.caption)
            .onClick = [&b] { tk::trapped(b.procedure, b.label, b.command); };
        top += aboutButtonHeight + 120;
    }
    tk::Frame& cover = prefs.add<tk::Frame>(&about, "fraScrollbarCover",
                                            tk::Rect{coverLeft, innerTop + areaTop, scrollbarCoverWidth, areaHeight});
    // The cover must be above the text box to hide its scroll bar.
    cover.bringToFront();
    // The scroll bar shows while the pointer is over the text or the cover,
    // and is covered again once it leaves for the About frame or the window.
    auto showCover = [&cover](bool on) {
        // Each call returns a mouse-move handler that ignores its arguments and only sets the
        // cover's visibility.
        return [&cover, on](tk::MouseButtons, tk::Modifiers, double, double) { cover.setVisible(on); };
    };
    // Moving over the text or the cover hides the cover, which uncovers the scroll bar. Moving
    // over the About frame, the inner frame or the window shows the cover again.
    prefs.text("txtAboutText").onMouseMove = showCover(false);
    cover.onMouseMove = showCover(false);
    about.onMouseMove = showCover(true);
    inner.onMouseMove = showCover(true);
    prefs.onMouseMove = showCover(true);
}
