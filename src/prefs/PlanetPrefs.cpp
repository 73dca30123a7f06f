// The preferences window's construction: tab row, content frames with their
// panels, the bottom row, the right-click menu and the timers.
#include "prefs/PlanetPrefs.h"

#include "help/Help.h"
#include "menu/MenuCommands.h"
#include "prefs/Panels.h"
#include "prefs/PrefsTabs.h"
#include "toolkit/Errors.h"
#include "toolkit/WidgetForm.h"

namespace {

using namespace prefsGeometry;

// Offsets in twips from the top of each tab's button frame.
constexpr int tabCaptionTop = 720, tabPictureTop = 60;
// The tab captions are a point smaller, so "Development" fits its button.
constexpr double tabCaptionPoints = 8;
// Where the bottom row sits until a tab is selected: under the tallest panel.
constexpr int designedBottomRowTop = contentTop + 8580 + 150;

using PanelBuilder = void (*)(planetPrefs&, tk::Frame&);
// One builder per entry of prefsTabs(), in the same order. buildTabs calls them through a running
// index.
constexpr PanelBuilder panelBuilders[] = {buildGeneralPanel,  buildConfigPanel,      buildFontsPanel,
                                          buildSoundsPanel,   buildPositionPanel,    buildDevelopmentPanel,
                                          buildWindowPanel,   buildAboutPanel};

}  // namespace

// The order matters: buildTabs creates the panels (including btnPrefsFont), and buildBottomRow
// creates chkEnableResizing and Save. Both must run before the handlers below look those controls
// up by name. themeTimer starts with an empty handler.
planetPrefs::planetPrefs()
    : tk::Form("planetPrefs", "Tamsery Preferences", {0, 0, designWidth, designHeight}),
      positionTimer(addTimer(10000, [this] { positionTimer_Timer(); })),
      themeTimer(addTimer(10000, {})) {
    buildTabs();
    buildBottomRow();
    buildMenu();
    wireThemes();
    wireBalloonHelp();
    // Always sizable: with corner resizing off a drag snaps back (Form_Resize).
    setResizable(true);
    onResize = [this] { Form_Resize(); };
    onSizing = [this](int& width, int& height) { fitDraggedSize(width, height); };
    check("chkEnableResizing").onChange = [this] { chkEnableResizing_Click(); };
    button("btnPrefsFont").onClick = [this] { btnPrefsFont_Click(); };
    onUnload = [this] { Form_Unload(); };
    onMouseDown = [this](tk::MouseButton button, tk::Modifiers, double, double) {
        if (button == tk::MouseButton::Right) showPopupMenu();
    };
}

// Raises error 91 with the missing control's name.
void planetPrefs::throwMissing(const std::string& name) {
    throw tk::RuntimeError(91, "Object variable or With block variable not set: " + name);
}

// Only ever enables Save; nothing in the panels shown disables it again.
void planetPrefs::enableSave() { button("btnSave").setEnabled(true); }

void planetPrefs::buildTabs() {
    int index = 0;
    for (const TabSpec& tab : prefsTabs()) {
        // The frame starts at −15 twips.
        auto& buttonFrame = add<tk::Frame>(nullptr, tab.buttonFrame,
                                           tk::Rect{tab.buttonLeft, -15, tab.buttonWidth, buttonFrameHeight});
        // The picture is centred across the button's width.
        const tk::Rect pictureRect{(tab.buttonWidth - pictureSide) / 2, tabPictureTop, pictureSide, pictureSide};
        auto& normal = add<tk::Picture>(&buttonFrame, tab.normalPicture, pictureRect);
        auto& pressed = add<tk::Picture>(&buttonFrame, tab.pressedPicture, pictureRect);
        // The caption is named from the content frame's name: its first three characters are
        // replaced by "lbl" and "Button" is appended.
        auto& caption = add<tk::Label>(&buttonFrame, "lbl" + std::string(tab.contentFrame).substr(3) + "Button",
                                       tk::Rect{0, tabCaptionTop, tab.buttonWidth, rowMetrics::text},
                                       tab.buttonCaption, tk::Align::Center);
        tk::Font small = caption.font();
        small.size = tabCaptionPoints;
        caption.setFont(small);

        // Pressing shows the pressed picture; releasing selects the tab.
        for (tk::Picture* picture : {&normal, &pressed}) {
            // Both pictures get the same handlers. Pressing either one hides the normal picture
            // and shows the pressed one.
            picture->onMouseDown = [&normal, &pressed](tk::MouseButton, tk::Modifiers, double, double) {
                normal.setVisible(false);
                pressed.setVisible(true);
            };
            // Captures the TabSpec by reference, so the storage behind prefsTabs() must outlive
            // the form.
            picture->onMouseUp = [this, &tab](tk::MouseButton, tk::Modifiers, double, double) {
                picButtonMouseUpEvent(tab);
            };
        }

        auto& content = add<tk::Frame>(nullptr, tab.contentFrame,
                                       tk::Rect{gutter, contentTop, contentWidth, tab.contentHeight},
                                       tab.contentCaption);
        // The inner frame's height is derived from this tab's content height, so tabs of different
        // heights get fitted inner frames.
        auto& inner = add<tk::Frame>(&content, tab.innerFrame,
                                     tk::Rect{innerLeft, innerTop, innerWidth(), innerHeight(tab.contentHeight)});
        auto popupOnRightButton = [this](tk::MouseButton button, tk::Modifiers, double, double) {
            if (button == tk::MouseButton::Right) showPopupMenu();
        };
        inner.onMouseDown = popupOnRightButton;
        // The Position tab's outer frame alone offers no menu.
        if (std::string(tab.name) != "position") content.onMouseDown = popupOnRightButton;
        // The builder runs after the inner frame exists and fills it with the tab's rows and
        // handlers.
        panelBuilders[index++](*this, inner);
    }
    // Wired after the loop, because txtAboutText exists only once the About panel has been built.
    text("txtAboutText").onMouseDown = [this](tk::MouseButton button, tk::Modifiers, double, double) {
        if (button != tk::MouseButton::Right) return;
        tk::trapped("txtAboutText_MouseDown", prefsLabel, [this] {
            tk::TextBox& box = text("txtAboutText");
            box.setEnabled(false);
            box.setEnabled(true);
            showPopupMenu();
        });
    };
}

void planetPrefs::buildBottomRow() {
    const int top = designedBottomRowTop;
    // Close sits flush with the content's right edge. Save sits 50 twips to its left. The note
    // runs from 120 past Help to 120 short of Save.
    const int cancelLeft = gutter + contentWidth - bottomButtonWidth;
    const int saveLeft = cancelLeft - bottomButtonWidth - 50;
    const int noteLeft = gutter + bottomButtonWidth + 120;
    add<tk::Button>(nullptr, "btnHelp", tk::Rect{gutter, top, bottomButtonWidth, bottomButtonHeight}, "Help");
    add<tk::Label>(nullptr, "lblAsterix", tk::Rect{noteLeft, top, saveLeft - 120 - noteLeft, 2 * rowMetrics::text},
                   "All controls marked with a * take effect immediately.");
    // The resize box shares the note's position, centred on the button height, and starts hidden.
    add<tk::CheckBox>(nullptr, "chkEnableResizing",
                      tk::Rect{noteLeft, top + (bottomButtonHeight - rowMetrics::check) / 2, 3000, rowMetrics::check},
                      "Enable Corner Resize")
        .setVisible(false);
    // Save starts disabled; a change in any panel enables it through enableSave.
    add<tk::Button>(nullptr, "btnSave", tk::Rect{saveLeft, top, bottomButtonWidth, bottomButtonHeight}, "&Save")
        .setEnabled(false);
    add<tk::Button>(nullptr, "btnCancel", tk::Rect{cancelLeft, top, bottomButtonWidth, bottomButtonHeight}, "&Close");

    button("btnSave").onClick = [this] { btnSave_Click(); };
    button("btnCancel").onClick = [this] { btnCancel_Click(); };
    button("btnHelp").onClick = [this] {
        tk::trapped("btnHelp_Click", prefsLabel, [this] {
            // The message passed along is used when the help file is missing from the help folder.
            openHelpFile(handle(), std::string("%Err-I-ErrorNumber 11 - The help file - ") + helpFileName +
                                       " - is missing from the help folder.");
        });
    };
}

void planetPrefs::buildMenu() {
    // root refers into the popup menu itself, so assigning it replaces that menu's whole tree.
    tk::MenuItem& root = prefsMnuPopmenu.root;
    root = tk::menuItem("prefsMnuPopmenu", "The main menu");
    tk::MenuItem themes = tk::menuItem("mnuButton", "Theme Colours");
    themes.children = {
        tk::menuItem("mnuLight", "Light Theme Enable"),
        tk::menuItem("mnuDark", "High Contrast Theme Enable"),
        tk::menuItem("mnuAuto", "Auto Theme Selection"),
    };
    // The items appear in this order, and the "-" entries act as separators.
    root.children = {
        tk::menuItem("mnuAbout", "About Orvelle Cairo widget",
                  [] { tk::trapped("mnuAbout_Click", "form menuForm", aboutClickEvent); }),
        tk::menuItem("mnuBlank1", "-"),
        tk::menuItem("mnuCoffee", "Donate a coffee with KoFi", mnuCoffee_ClickEvent),
        tk::menuItem("mnuSupport", "Contact Support",
                  [] { tk::trapped("mnuSupport_Click", prefsLabel, mnuSupport_ClickEvent); }),
        tk::menuItem("mnuBlank2", "-"),
        std::move(themes),
        tk::menuItem("mnuClosePreferences", "Close Preferences", [this] { btnCancel_Click(); }),
    };
}

// Every right-click handler in the window opens the menu through this one call.
void planetPrefs::showPopupMenu() { prefsMnuPopmenu.popup(handle()); }
