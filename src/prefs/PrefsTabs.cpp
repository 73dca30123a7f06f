/*
 * Keeps the eight tab descriptions and uses them to lay out and switch the preference tabs.
 * positionPrefsFramesButtons sizes the window from the right edge of the About button, stacks
 * every content frame at one place and shows only General. picButtonMouseUpEvent switches tabs:
 * clearBorderStyle hides every content frame and button border, then the chosen tab is shown, its
 * name stored, and the bottom row moved under it. showLastTab replays a switch for the stored
 * name. Each method runs inside tk::trapped under its own name.
 */
#include "prefs/PrefsTabs.h"

#include <array>
#include <cstring>

#include "prefs/PlanetPrefs.h"
#include "settings/ProcessRecord.h"
#include "settings/WidgetSettings.h"
#include "toolkit/Errors.h"
#include "toolkit/Text.h"

namespace {

// Seven buttons of one width and a wider Development, 75 twips apart, ending
// where the designed row ends (8670): "Development" needs about 1140 twips at
// 96 dpi in the sans-serif a missing Segoe UI falls back to, the others less
// than 700.
const std::array<TabSpec, 8> tabTable{{
    {"general", "fraGeneralButton", "imgGeneral", "imgGeneralClicked", "General", "fraGeneral", "General",
     "fraGeneralInner", 240, 945, 3422, "general-icon-"},
    {"config", "fraConfigButton", "imgConfig", "imgConfigClicked", "Config.", "fraConfig", "Configuration",
     "fraConfigInner", 1260, 945, 4852, "config-icon-"},
    {"fonts", "fraFontsButton", "imgFonts", "imgFontsClicked", "Fonts", "fraFonts", "Fonts", "fraFontsInner", 2280,
     945, 3615, "font-icon-"},
    {"sounds", "fraSoundsButton", "imgSounds", "imgSoundsClicked", "Sounds", "fraSounds", "Sounds",
     "fraSoundsInner", 3300, 945, 1965, "sounds-icon-"},
    {"position", "fraPositionButton", "imgPosition", "imgPositionClicked", "Position", "fraPosition", "Position",
     "fraPositionInner", 4320, 945, 7440, "position-icon-"},
    {"development", "fraDevelopmentButton", "imgDevelopment", "imgDevelopmentClicked", "Development",
     "fraDevelopment", "Development", "fraDevelopmentInner", 5340, 1290, 6663, "development-icon-"},
    {"window", "fraWindowButton", "imgWindow", "imgWindowClicked", "Window", "fraWindow", "Window",
     "fraWindowInner", 6705, 945, 6300, "windows-icon-"},
    {"about", "fraAboutButton", "imgAbout", "imgAboutClicked", "About", "fraAbout", "About", "fraAboutInner", 7725,
     945, 8580, "about-icon-"},
}};

// The order in which a stored tab name is matched.
constexpr std::array<const char*, 8> lastTabOrder{"general", "config",  "position", "development",
                                                  "fonts",   "sounds",  "window",   "about"};

}  // namespace

std::span<const TabSpec> prefsTabs() { return tabTable; }

// Linear search by exact name; an unknown name gives nullptr, which the caller must check.
const TabSpec* findTab(const char* name) {
    for (const TabSpec& tab : tabTable)
        if (std::strcmp(tab.name, name) == 0) return &tab;
    return nullptr;
}

// Leaves no tab selected; picButtonMouseUpEvent calls it before showing the chosen tab, so only
// one frame and one border remain.
void planetPrefs::clearBorderStyle() {
    tk::trapped("clearBorderStyle", prefsLabel, [&] {
        for (const TabSpec& tab : tabTable) frame(tab.contentFrame).setVisible(false);
        for (const TabSpec& tab : tabTable) frame(tab.buttonFrame).setBorder(tk::FrameBorder::None);
    });
}

void planetPrefs::positionPrefsFramesButtons() {
    using namespace prefsGeometry;
    tk::trapped("positionPrefsFramesButtons", prefsLabel, [&] {
        const tk::Frame& aboutButton = frame("fraAboutButton");
        // With the designed About button (left 7725, width 945) the right edge is 8670, the
        // content width 8430 and the window width below 8985.
        const int right = static_cast<int>(tk::roundHalfEven(aboutButton.left() + aboutButton.width()));
        const int width = right - gutter;
        get<tk::Control>("fraScrollbarCover").setLeft(right - 690);
        setWidth(right + 240 + 75);
        // Every button frame sits 15 twips above the top edge.
        for (const TabSpec& tab : tabTable) frame(tab.buttonFrame).setTop(-15);
        for (const TabSpec& tab : tabTable) {
            tk::Frame& content = frame(tab.contentFrame);
            // All content frames share one rectangle but keep their own heights, so a switch only
            // changes which one is visible.
            content.setRect({gutter, contentTop, width, content.height()});
        }
        // Only the first entry, General, stays visible, and its button gets the single border to
        // match.
        for (const TabSpec& tab : tabTable) frame(tab.contentFrame).setVisible(tab.name == tabTable[0].name);
        frame("fraGeneralButton").setBorder(tk::FrameBorder::Single);
        tk::Button& cancel = button("btnCancel");
        const tk::Frame& windowFrame = frame("fraWindow");
        // Cancel is right-aligned with fraWindow's right edge, Save sits 50 twips to its left, and
        // Help sits at the gutter.
        cancel.setLeft(windowFrame.left() + windowFrame.width() - cancel.width());
        tk::Button& save = button("btnSave");
        save.setLeft(cancel.left() - save.width() - 50);
        button("btnHelp").setLeft(gutter);
    });
}

void planetPrefs::picButtonMouseUpEvent(const TabSpec& tab) {
    tk::trapped("picButtonMouseUpEvent", prefsLabel, [&] {
        picture(tab.pressedPicture).setVisible(false);
        picture(tab.normalPicture).setVisible(true);
        tk::Button& save = button("btnSave");
        tk::Button& cancel = button("btnCancel");
        tk::Button& help = button("btnHelp");
        // The three bottom buttons stay hidden while the content changes and are shown again once
        // moved under the new frame.
        for (tk::Button* b : {&save, &cancel, &help}) b->setVisible(false);
        clearBorderStyle();

        WidgetSettings& s = settings();
        s.lastSelectedTab = tab.name;
        // Stored in the record and written out, so showLastTab can reopen this tab.
        putSetting(s, "lastSelectedTab", s.lastSelectedTab);

        tk::Frame& content = frame(tab.contentFrame);
        content.setVisible(true);
        frame(tab.buttonFrame).setBorder(tk::FrameBorder::Single);

        // The bottom row goes 150 twips under the shown frame: General at top 1150 with height
        // 3422 puts it at 4722.
        const int rowTop = content.top() + content.height() + 150;
        for (const char* name : {"btnSave", "btnCancel", "btnHelp", "lblAsterix", "chkEnableResizing"})
            get<tk::Control>(name).setTop(rowTop);
        for (tk::Button* b : {&save, &cancel, &help}) b->setVisible(true);

        // Border is half the outer-minus-inner width; title is the rest of the outer-minus-inner
        // height after one border. With corner resizing off the height becomes Help's bottom (4722
        // + 360 = 5082) plus title, border and 200.
        const int border = static_cast<int>(tk::roundHalfEven((width() - scaleWidth()) / 2.0));
        const int title = height() - scaleHeight() - border;
        if (!cornerResizing) {
            computedWindowHeight = help.top() + help.height() + title + border + 200;
            setHeight(computedWindowHeight);
        }
        // The asterisk label and the resizing check box share the bottom row: only About shows the
        // check box.
        const bool about = std::strcmp(tab.name, "about") == 0;
        get<tk::Control>("lblAsterix").setVisible(!about);
        get<tk::Control>("chkEnableResizing").setVisible(about);
    });
}

// An empty or unknown stored name matches nothing and leaves the tabs as they are.
void planetPrefs::showLastTab() {
    tk::trapped("showLastTab", prefsLabel, [&] {
        const std::string& last = settings().lastSelectedTab;
        for (const char* name : lastTabOrder) {
            if (last == name) {
                picButtonMouseUpEvent(*findTab(name));
                return;
            }
        }
    });
}
