// Help in the preferences window: the ordinary tooltips of its controls,
// given or taken away by enableTooltips, and the balloon help of its panels,
// shown while the pointer rests on them.
#include <initializer_list>

#include "help/Tooltips.h"
#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"

namespace {

// One tooltip text for every control named in the entry; a tab's normal and pressed pictures are
// listed together, so whichever picture is visible shows the same tip.
struct TooltipEntry {
    // The names go to get<tk::Control> in setPrefsTooltips, so each must name a control of the
    // window.
    std::initializer_list<const char*> controls;
    // Given to every listed control while enableTooltips is "1" and replaced by an empty string
    // otherwise.
    const char* text;
};

// Controls that keep their designed tooltip whatever the setting are not here.
const TooltipEntry prefsTooltips[] = {
    {{"imgConfig", "imgConfigClicked"}, "Opens the configuration tab"},
    {{"imgDevelopment", "imgDevelopmentClicked"}, "Opens the Development tab"},
    {{"imgPosition", "imgPositionClicked"}, "Opens the Position tab"},
    {{"btnSave"}, "Save the changes you have made to the preferences"},
    {{"btnHelp"}, "Open the help utility"},
    {{"imgSounds", "imgSoundsClicked"}, "Opens the Sounds tab"},
    {{"btnCancel"}, "Close the utility"},
    {{"imgWindow", "imgWindowClicked", "lblWindowButton"}, "Opens the Window tab"},
    {{"imgFonts", "imgFontsClicked"}, "Opens the Fonts tab"},
    {{"imgGeneral", "imgGeneralClicked"}, "Opens the general tab"},
    {{"imgAbout"}, "Opens the About tab"},
    {{"lblAspectHidden"},
     "Tablets only. Don't fiddle with this unless you really know what you are doing. Here you can choose whether "
     "this planet widget is hidden by default in either landscape or portrait mode or not at all. This option "
     "allows you to have certain widgets that do not obscure the screen in either landscape or portrait. If you "
     "accidentally set it so you can't find your widget on screen then change the setting here to NONE."},
    {{"chkGenStartup"}, "Check this box to enable the automatic start of the program when Windows is started."},
    {{"chkGaugeFunctions"}, "When checked this box enables any functionality. Any adjustment takes place instantly. "},
    {{"txtPortraitYoffset"}, "Field to hold the vertical offset for the widget position in portrait mode."},
    {{"txtPortraitHoffset"}, "Field to hold the horizontal offset for the widget position in portrait mode."},
    {{"txtLandscapeVoffset"}, "Field to hold the vertical offset for the widget position in landscape mode."},
    {{"txtLandscapeHoffset"}, "Field to hold the horizontal offset for the widget position in landscape mode."},
    {{"cmbWidgetLandscape"},
     "The widget can be locked into landscape mode, it ensures that the widget always appears where you want it "
     "to. Using the fields below, you can assign a default x/y position for Landscape mode. "},
    {{"cmbWidgetPortrait"},
     "The widget can be locked into portrait mode, it ensures that the widget always appears where you want it to. "
     "Using the fields below, you can assign a default x/y position for portrait mode. "},
    {{"cmbWidgetPosition"},
     "Tablets only. The widget can be positioned proportionally when switching between portrait/landscape. If you "
     "want to enable this, disable the options below."},
    {{"cmbAspectHidden"},
     " Here you can choose whether the widget is hidden by default in either landscape or portrait mode or not at "
     "all. This allows you to have certain widgets that do not obscure the screen in one mode or another. If you "
     "accidentally set it so you can't find it on screen then change the setting here to none."},
    {{"chkEnableSounds"},
     "Check this box to enable or disable all of the sounds used during any animation on the main screen."},
    {{"btnDefaultEditor"},
     "Selects the development project file of this program; you need access to the program's source code for "
     "this to be of any use."},
    {{"txtDblClickCommand"}, "Enter a Windows command for the gauge to operate when double-clicked."},
    {{"btnOpenFile"}, "Click to select a particular file for the gauge to run or open when double-clicked."},
    {{"txtOpenFile"}, "Enter a particular file for the gauge to run or open when double-clicked."},
    {{"cmbDebug"}, "Choose to set debug mode."},
    {{"txtPrefsFontSize", "lblPrefsFontSize"}, "Choose a font size that fits the text boxes"},
    {{"btnPrefsFont"}, "The Font Selector."},
    {{"txtPrefsFont"},
     "Disabled for manual input. Choose a font via the font selector to be used only for this preferences window"},
    {{"cmbWindowLevel"},
     "You can determine the window position here. Set to bottom to keep the widget below other windows."},
    {{"cmbHidingTime"}, "."},
    {{"chkEnableResizing"}, "Provides an alternative method of supporting high DPI screens."},
    {{"chkPreventDragging"},
     "Checking this box turns off the ability to drag the program with the mouse. The locking in position effect "
     "takes place instantly."},
    {{"chkIgnoreMouse"}, "Checking this box causes the program to ignore all mouse events."},
    {{"sliOpacity"}, "Set the transparency of the program. Any change in opacity takes place instantly."},
    {{"cmbScrollWheelDirection"}, "To change the direction of the mouse scroll wheel when resiziing the planet gauge."},
    {{"chkEnableBalloonTooltips"},
     "Check the box to enable larger balloon tooltips for all controls on the main program"},
    {{"chkShowTaskbar"}, "Check the box to show the widget in the taskbar"},
    {{"chkEnableTooltips"}, "Check the box to enable tooltips for all controls on the main program"},
    {{"sliGaugeSize"},
     "Adjust to a percentage of the original size. Any adjustment in size takes place instantly (you can also use "
     "Ctrl+Mousewheel hovering over the planet itself)."},
    {{"btnFacebook"}, "Visit the Orvelle users' group on Facebook."},
    {{"btnAboutDebugInfo"}, "This gives access to the debugging tool"},
    {{"btnDonate"}, "Buy me a Kofi! This button opens a browser window and connects to Kofi donation page"},
    {{"btnUpdate"},
     "Here you can visit the update location where you can download new versions of the programs."},
    {{"lblPrefsFont"},
     "We recommend Segoe UI at 8 points, a font that every Windows since Vista already has installed."},
    {{"txtPrefsFontCurrentSize", "lblCurrentFontsTab"},
     "Disabled for manual input. Shows the current font size when form resizing is enabled."},
};

// Every balloon answers to enableBalloonTooltips alone.
struct BalloonEntry {
    // Every named control gets the same balloon; most panels list both the content frame and its
    // inner frame, so the balloon shows over either one, while fraAbout is listed alone.
    std::initializer_list<const char*> controls;
    // Passed to CreateToolTip as the balloon's title, with the icon argument beside it.
    const char* title;
    // The balloon's body text, passed to CreateToolTip with the wrap argument below.
    const char* text;
};

// Read only by wireBalloonHelp; the handlers it installs keep pointers to these entries, which
// lasts because the array is static.
const BalloonEntry balloonHelp[] = {
    {{"fraGeneral", "fraGeneralInner"}, "Help on Essential Configuration",
     "The General Panel contains the most important user-configurable items required for the program to operate "
     "correctly."},
    {{"fraConfig", "fraConfigInner"}, "Help on Configuration",
     "The configuration panel is the location for optional configuration items. These items change how planet "
     "operates, configure them to suit your needs and your mode of operation."},
    {{"fraFonts", "fraFontsInner"}, "Help on Setting the Fonts",
     "The font you choose here is used by this preferences window only: the widget itself shows no text. A small "
     "font suits the window best, and we recommend one of 8 points."},
    {{"fraSounds", "fraSoundsInner"}, "Help on Configuring Sounds",
     "The sound panel allows you to configure the sounds that occur within the program. Some of the animations "
     "have associated sounds, you can control these here.."},
    {{"fraPosition", "fraPositionInner"}, "Help on Tablet Positioning",
     "This tab allows you to determine the X and Y positioning of your widget in landscape and portrait screen "
     "modes. Best left well alone unless you use Windows on a tablet."},
    {{"fraDevelopment", "fraDevelopmentInner"}, "Help on the Development Tab",
     "This tab contains elements that will assist in debugging and developing this program further. "},
    {{"fraWindow", "fraWindowInner"}, "Help on the Window Tab's Quirk-Mode Options",
     "Few Windows programs let you change how see-through they are or whether they stay above or below other "
     "windows. A desktop widget lives among your other windows all day, so this tab lets you set its opacity and "
     "its window level to suit the way you work."},
    {{"fraAbout"}, "Help on the About Tab",
     "The About tab tells you about this program, who made it and how it was made."},
    {{"chkEnableResizing"}, "Help on Resizing",
     "This allows you to resize the whole prefs window by dragging the bottom right corner of the window. It "
     "provides an alternative method of supporting high DPI screens."},
    {{"txtPrefsFontCurrentSize"}, "Help on Setting the Font size Dynamically",
     "This is a read-only text box. It displays the current font as set when dynamic form resizing is enabled. "
     "Drag the right hand corner of the window downward and the form will auto-resize. This text box will display "
     "the resized font currently in operation for informational purposes only."},
};

// Fixed arguments every balloon passes to CreateToolTip, for the icon, the wrap, the delay before
// showing and the showing time; the two times are named in milliseconds.
constexpr int infoIcon = 1, balloonWrap = 50, balloonDelayMs = 600, balloonShowMs = 7500;

}  // namespace

// Called again after a save, so a changed enableTooltips setting takes effect at once; controls
// not in the table keep whatever tooltip they already have.
void planetPrefs::setPrefsTooltips() {
    tk::trapped("setPrefsTooltips", prefsLabel, [this] {
        // Only the exact text "1" turns tooltips on; "0", an empty value or anything else clears
        // every tooltip the table lists.
        const bool on = settings().enableTooltips == "1";
        for (const TooltipEntry& entry : prefsTooltips)
            for (const char* name : entry.controls) get<tk::Control>(name).setTooltipText(on ? entry.text : "");
    });
}

// The balloon follows the settings at every move, so a box ticked a moment
// ago counts at once. Whatever else the control does on a move runs first.
void planetPrefs::wireBalloonHelp() {
    // Installs one handler on each control named in the balloon table; the tooltip setting plays
    // no part here, since each handler checks enableBalloonTooltips for itself.
    for (const BalloonEntry& entry : balloonHelp) {
        for (const char* name : entry.controls) {
            // The reference is captured by the handler below, so the control must outlive its own
            // handler, which it does because the handler is stored inside it.
            tk::Control& control = get<tk::Control>(name);
            // The control's previous move handler is moved into the new one's capture and runs
            // first. The new handler then reads the settings and may show the balloon, so wiring a
            // balloon never takes away what the control already did on a move.
            control.onMouseMove = [&control, &entry, before = std::move(control.onMouseMove)](
                                      tk::MouseButtons held, tk::Modifiers keys, double x, double y) {
                // A control that had no move handler has an empty one here, which is skipped.
                if (before) before(held, keys, x, y);
                // Read at each move rather than at wiring time, so ticking or clearing the balloon
                // box counts from the next move; any value but "1" shows nothing.
                if (settings().enableBalloonTooltips != "1") return;
                // Builds the balloon on the control's window handle from this entry's title and
                // text and the fixed arguments above; the two empty optionals and the two flags
                // are the same for every balloon.
                CreateToolTip(control.handle(), entry.text, infoIcon, entry.title, std::nullopt, std::nullopt, false,
                              true, balloonWrap, balloonDelayMs, balloonShowMs);
            };
        }
    }
}

// Removes the balloon window through destroyToolTipWindow, with any failure reported by
// tk::trapped under this method's name.
void planetPrefs::DestroyToolTip() { tk::trapped("DestroyToolTip", prefsLabel, destroyToolTipWindow); }
