// Opening, placing, tabs, the menu, position storing and unloading of the
// preferences window.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "lifecycle/Shutdown.h"
#include "prefs/PrefsDriver.h"
#include "toolkit/Retired.h"
#include "widget/WidgetObjects.h"

namespace fs = std::filesystem;

// Straight after start() the window is already visible. Cancel hides it, and a later openPrefs
// shows it again.
TEST(PrefsWindow, TheFirstRunOpensTheWindowAndTheMenuOpensItLater) {
    Harness h;
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(IsVisible());
    pressButton(h, "btnCancel");
    EXPECT_FALSE(IsVisible());
    openPrefs(h);
    EXPECT_TRUE(IsVisible());
}

// Asked for again, an open window (behind other windows, say) comes to the
// front with the focus, where the user left it; a maximised one stays so.
TEST(PrefsWindow, OpeningAnOpenWindowBringsItForwardWhereItIs) {
    Harness h;
    // With empty settings text, no place or tab is stored before the window opens.
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    const tk::HeadlessFormCounts& counts = h.windows.formCounts;
    p.userMoved(300, 400);
    // The stored place now differs from where the user put the window, so a left still at 300
    // after the next open shows it was not placed again from the settings.
    h.writeSettings("[Software\\Orvelle]\r\nformXPos=5000\r\nformYPos=6000\r\n");
    // The counters are read just before each open, so every check after it sees only the requests
    // that open made.
    int front = counts.frontRequests, focus = counts.focusRequests;
    openPrefs(h);
    EXPECT_EQ(p.left(), 300) << "not placed again";
    EXPECT_EQ(counts.frontRequests, front + 1) << "brought to the front";
    EXPECT_EQ(counts.focusRequests, focus + 1) << "focused";

    // After a maximise, IsVisible reports false. Reopening must keep the maximised state and the
    // old left, and still ask for front and focus.
    p.userStateChanged(tk::WindowState::Maximised);
    EXPECT_FALSE(IsVisible());
    front = counts.frontRequests, focus = counts.focusRequests;
    openPrefs(h);
    EXPECT_EQ(p.windowState(), tk::WindowState::Maximised);
    EXPECT_EQ(p.left(), 300);
    EXPECT_EQ(counts.frontRequests, front + 1);
    EXPECT_EQ(counts.focusRequests, focus + 1);

    // A minimised window is not left minimised: the open restores the normal state, places it from
    // the stored 5000, 6000 and shows it.
    p.userStateChanged(tk::WindowState::Minimised);
    front = counts.frontRequests;
    openPrefs(h);
    EXPECT_EQ(p.windowState(), tk::WindowState::Normal);
    EXPECT_EQ(p.left(), 5000);
    EXPECT_EQ(p.top(), 6000);
    EXPECT_EQ(counts.frontRequests, front + 1);
    EXPECT_TRUE(IsVisible());
}

TEST(PrefsWindow, PlacementBesideTheWidgetAndAtTheScreenEdges) {
    struct Case {
        const char* name;
        const char* stored;
        int widgetLeft;  // pixels; the screen is 1920 wide
        int expectedLeft, expectedTop;
    };
    // designWidth is in twips, like left(). With the widget at 1700 pixels, 1700 * 15 = 25500
    // twips, so in the first case the window ends 200 twips short of the widget's left edge.
    const int width = prefsGeometry::designWidth;
    // A stored left of zero moves the window beside the widget only when the widget is near the
    // right edge; elsewhere zero is kept. Negative places are raised to zero, and a left that is
    // not a number acts as zero.
    const Case cases[] = {
        {"zero, widget at the right edge", "formXPos=0\r\nformYPos=300\r\n", 1700, 1700 * 15 - (width + 200), 300},
        {"zero, widget elsewhere", "formXPos=0\r\nformYPos=300\r\n", 100, 0, 300},
        {"negative edges", "formXPos=-500\r\nformYPos=-20\r\n", 1700, 0, 0},
        {"not a number", "formXPos=abc\r\nformYPos=300\r\n", 100, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own Harness, so no stored value or window carries over from an
        // earlier case.
        Harness h;
        h.startWith(std::string(c.stored));
        // The widget is moved after start and before the open, so placement uses where it is at
        // open time.
        h.planetForm().move(c.widgetLeft, 200);
        openPrefs(h);
        EXPECT_EQ(prefsWindow().left(), c.expectedLeft);
        EXPECT_EQ(prefsWindow().top(), c.expectedTop);
        EXPECT_TRUE(IsVisible());
    }
}

// A place stored on a monitor since unplugged, or beyond the screen, opens the
// window whole on the nearest monitor's work area; a place on a monitor still
// there is kept.
TEST(PrefsWindow, AStoredPlaceOffTheMonitorsOpensTheWindowWholeOnTheNearestOne) {
    const tk::MonitorRect primary{0, 0, 1920, 1080, 0, 0, 1920, 1040};  // taskbar along the bottom
    const tk::MonitorRect second{1920, 0, 1280, 1024};
    // 33000 twips is 2200 pixels, inside the second monitor's span from 1920 to 3200; without that
    // monitor it lies off the primary. 70000 twips is below the primary's 1080 pixels.
    struct Case {
        const char* name;
        std::vector<tk::MonitorRect> monitors;
        int storedLeft, storedTop;  // twips, 15 to a pixel
        bool keptLeft, keptTop;     // else at the work area's right or bottom edge
    } cases[] = {
        {"on the second monitor", {primary, second}, 33000, 3000, true, true},
        {"second monitor unplugged", {primary}, 33000, 3000, false, true},
        {"far below the screen", {primary}, 3000, 70000, true, false},
        {"beyond every edge", {primary}, 90000, 70000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.services.monitorList = c.monitors;
        h.startWith("formXPos=" + std::to_string(c.storedLeft) + "\r\nformYPos=" + std::to_string(c.storedTop) +
                    "\r\n");
        planetPrefs& p = openPrefs(h);
        // Pulled back, the window's right edge lands on 1920 * 15 = 28800 twips, the right edge of
        // the primary's work area.
        EXPECT_EQ(p.left(), c.keptLeft ? c.storedLeft : 1920 * 15 - p.width());
        // Pulled up, its bottom edge lands on 1040 * 15 = 15600 twips, where the primary's work
        // area ends.
        EXPECT_EQ(p.top(), c.keptTop ? c.storedTop : 1040 * 15 - p.height());
        EXPECT_TRUE(IsVisible());
    }
}

TEST(PrefsWindow, NoStoredPositionCentresTheWindowWhereverTheWidgetIs) {
    Harness h;
    h.startWith("");
    h.planetForm().move(1800, 10);
    planetPrefs& p = openPrefs(h);
    // The screen's middle is 1920 * 15 / 2 = 14400 twips, and the window is centred there even
    // though the widget sits at 1800 pixels.
    EXPECT_EQ(p.left(), 1920 * 15 / 2 - p.width() / 2);
}

TEST(PrefsWindow, TheTimerStoresThePositionEvenHiddenButNotMinimisedOrMaximised) {
    Harness h;
    h.startWith("");
    // The window is fetched without openPrefs, so the first store below is of a window that was
    // never shown.
    planetPrefs& p = prefsWindow();
    EXPECT_EQ(h.key("formXPos"), "");
    h.advance(10000);
    EXPECT_EQ(h.key("formXPos"), std::to_string(p.left()));
    EXPECT_EQ(h.key("formYPos"), std::to_string(p.top()));

    openPrefs(h);
    // Negative coordinates are stored as they are, unlike placement, which raises them to zero.
    p.userMoved(-120, 777);
    h.advance(10000);
    EXPECT_EQ(h.key("formXPos"), "-120");
    EXPECT_EQ(h.key("formYPos"), "777");

    // In neither state is a move stored, so the value stays at the -120 written while the window
    // was normal.
    for (tk::WindowState s : {tk::WindowState::Minimised, tk::WindowState::Maximised}) {
        p.userStateChanged(s);
        p.userMoved(50, 60);
        h.advance(10000);
        EXPECT_EQ(h.key("formXPos"), "-120");
    }
    // The loop leaves the window maximised, so unloading writes nothing either.
    unloadPreferences();
    EXPECT_EQ(h.key("formXPos"), "-120") << "nor at unload";
}

TEST(PrefsWindow, UnloadingStoresThePositionAndStopsTheTimer) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    p.userMoved(1234, 567);
    // The window's own close, once the queue is pumped, unloads it. The place is written then,
    // without the timer having run.
    p.userClose();
    h.pump();
    EXPECT_EQ(h.key("formXPos"), "1234");
    EXPECT_EQ(h.key("formYPos"), "567");
    EXPECT_FALSE(IsVisible());
    EXPECT_EQ(h.services.armedTimerCount(), 2u) << "only the widget's own polling timers";
}

TEST(PrefsWindow, ATabClickSelectsItsPanelAndStoresItAtOnce) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    // For each tab, the click stores lastSelectedTab at once, only that tab's content frame is
    // visible and only its button frame has a single border.
    for (const TabSpec& tab : prefsTabs()) {
        SCOPED_TRACE(tab.name);
        clickTab(h, tab.name);
        EXPECT_EQ(h.key("lastSelectedTab"), tab.name);
        for (const TabSpec& other : prefsTabs()) {
            // The frames are compared by address, so the check holds only for the entry being
            // clicked.
            EXPECT_EQ(p.frame(other.contentFrame).visible(), &other == &tab) << other.contentFrame;
            EXPECT_EQ(p.frame(other.buttonFrame).border(),
                      &other == &tab ? tk::FrameBorder::Single : tk::FrameBorder::None);
        }
        const tk::Frame& content = p.frame(tab.contentFrame);
        const tk::Button& help = p.button("btnHelp");
        // Help and Save sit 150 below the shown panel's bottom, so they move with whichever panel
        // is selected.
        EXPECT_EQ(help.top(), content.top() + content.height() + 150);
        EXPECT_EQ(p.button("btnSave").top(), help.top());
        // The window's height is the buttons' bottom plus 200 plus the gap between height() and
        // scaleHeight(), so the window is resized to each panel.
        EXPECT_EQ(p.height(), help.top() + help.height() + (p.height() - p.scaleHeight()) + 200);
        // Released, every tab's button shows its normal picture again.
        EXPECT_TRUE(p.picture(tab.normalPicture).visible());
        EXPECT_FALSE(p.picture(tab.pressedPicture).visible());
    }
    // Cancel keeps the tab clicked last, so about must be the final entry of prefsTabs() for the
    // check below to hold.
    pressButton(h, "btnCancel");
    EXPECT_EQ(h.key("lastSelectedTab"), "about") << "stored without Save";
    openPrefs(h);
    EXPECT_TRUE(prefsWindow().frame("fraAbout").visible());
}

TEST(PrefsWindow, TheRightClickMenuClosesTheWindow) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    // The opacity is changed but never saved, so its key is still empty after the menu closes the
    // window.
    p.slider("sliOpacity").userSetValue(60);
    // The headless toolkit takes this row as the choice from a shown menu, in place of a user.
    h.windows.scriptedMenuChoices.push_back("mnuClosePreferences");
    // A right mouse-down inside the General panel asks for the menus, and the pump lets them show
    // and the choice run.
    p.frame("fraGeneralInner").userMouseDown(tk::MouseButton::Right, {}, 100, 100);
    h.pump();
    ASSERT_EQ(h.windows.shownMenus.size(), 2u) << "the widget's menu, then the window's";
    const auto& rows = h.windows.shownMenus.back().rows;
    EXPECT_EQ(rows[0].caption, "About Orvelle Cairo widget");
    EXPECT_EQ(rows.back().caption, "Close Preferences");
    // Close Preferences unloads the window rather than just hiding it.
    EXPECT_EQ(loadedPreferencesWindow(), nullptr);
    EXPECT_EQ(h.key("opacity"), "");
}

// The mouse-up on the widget stores its position only while the window is not open.
TEST(PrefsWindow, AnOpenWindowKeepsTheWidgetsReleaseFromStoringItsPosition) {
    Harness h;
    // h.key reads the value back as 10, so the first check shows the key untouched rather than
    // rewritten with 300.
    h.startWith("maximiseFormX= 10\r\n");
    openPrefs(h);
    h.planetForm().move(300, 300);
    h.planetForm().mouseUp(tk::MouseButton::Left, {}, 5, 5);
    EXPECT_EQ(h.key("maximiseFormX"), "10");
    pressButton(h, "btnCancel");
    h.planetForm().mouseUp(tk::MouseButton::Left, {}, 5, 5);
    EXPECT_EQ(h.key("maximiseFormX"), "300");
}

TEST(PrefsWindow, AHundredOpenAndCloseCyclesLeaveNothingBehind) {
    Harness h;
    h.startWith("");
    // One open and Cancel come before counting, so whatever only the first open creates is already
    // in the baseline.
    openPrefs(h);
    pressButton(h, "btnCancel");
    const int forms = h.windows.formCounts.liveForms;
    const int controls = h.windows.formCounts.liveControls;
    for (int i = 0; i < 100; ++i) {
        openPrefs(h);
        clickTab(h, i % 2 ? "about" : "position");
        pressButton(h, "btnCancel");
    }
    EXPECT_EQ(h.windows.formCounts.liveForms, forms);
    EXPECT_EQ(h.windows.formCounts.liveControls, controls);
    EXPECT_EQ(tk::retiredCount(), 0u);
}

TEST(PrefsWindow, AReloadUnloadsAndReloadsTheWindowHidden) {
    Harness h;
    h.startWith("");
    openPrefs(h);
    // reloadWidget unloads the open window. Once the queue is pumped, a window is loaded again but
    // not shown.
    reloadWidget();
    h.pump();
    ASSERT_NE(loadedPreferencesWindow(), nullptr);
    EXPECT_FALSE(IsVisible());
}
