// Corner resizing of the preferences window: the aspect ratio, every control
// and font scaled from the capture, picture steps, and the fixed size while
// resizing is off.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "prefs/PrefsDriver.h"
#include "prefs/PrefsResize.h"
#include "prefs/PrefsTables.h"
#include "toolkit/Text.h"
#include "widget/cwPlanet.h"

using namespace prefsResize;

namespace {

// Opens the window on the About tab, where the resizing box is.
planetPrefs& openOnAbout(Harness& h) {
    // Starting from a file that names the About tab makes the window open on it, so the resizing
    // check box is on screen.
    h.startWith("lastSelectedTab=about\r\n");
    return openPrefs(h);
}

// Clicks the check box and then pumps, so that the window has handled the switch before the test
// reads its panels or captions.
planetPrefs& switchResizingOn(Harness& h) {
    planetPrefs& p = openOnAbout(h);
    p.check("chkEnableResizing").userClick();
    h.pump();
    return p;
}

// A drag that ends at this outer height, as the window system reports it.
void dragCornerTo(Harness& h, planetPrefs& p, int width, int height) {
    // The window applies its own rules to the size it is handed: with resizing on, tests pass 0 or
    // 20000 as the width and expect the aspect width instead. The pump lets the queued rescaling
    // run before anything is read.
    p.userResized(width, height);
    h.pump();
}

// A control as it stood before a resize: its rectangle and font size, kept so each can be compared
// with its scaled values afterwards.
struct Before {
    tk::Rect rect;
    double fontSize;
};
// The map is keyed by control name, so later lookups with at() fail on any control that was not
// there when the snapshot was taken.
std::map<std::string, Before> snapshot(const planetPrefs& p) {
    std::map<std::string, Before> out;
    for (const auto& c : p.controls()) out[c->name()] = {c->rect(), c->font().size};
    return out;
}

}  // namespace

TEST(PrefsResizeArithmetic, WidthFromHeightPinnedWidthAndPictureSteps) {
    // The width follows the height at the design ratio. For example, 13266 × 9090 / 11055 = 10908
    // exactly, and 22110 is twice 11055, giving twice 9090.
    EXPECT_EQ(widthForHeight(designHeight), designWidth);
    EXPECT_EQ(widthForHeight(13266), 10908);
    EXPECT_EQ(widthForHeight(22110), 18180);

    // The width is kept when it falls from 9085 to 9090 and becomes 9090 otherwise. So 9087 and
    // 9085 stay, while 9084, 3000, 9091 and 20000 all come back as 9090.
    const std::pair<int, int> pinned[] = {{9091, 9090}, {20000, 9090}, {9090, 9090}, {9087, 9087},
                                          {9085, 9085}, {9084, 9090}, {3000, 9090}};
    for (auto [given, kept] : pinned) EXPECT_EQ(pinnedWidth(given), kept) << given;

    // Both ends of each band are tested. Widths below 10500 give 600, then 730 up to 11999, 834 up
    // to 13499, 940 up to 14999, and 1010 from 15000 up.
    const std::pair<int, int> steps[] = {{9090, 600},   {10499, 600}, {10500, 730}, {11999, 730},
                                         {12000, 834},  {13499, 834}, {13500, 940}, {14999, 940},
                                         {15000, 1010}, {40000, 1010}};
    for (auto [width, step] : steps) EXPECT_EQ(iconResolutionForWidth(width), step) << width;
}

TEST(PrefsResize, SwitchingOnGivesEveryPanelTheAboutSizeAndShowsTheCurrentSize) {
    Harness h;
    planetPrefs& p = switchResizingOn(h);
    EXPECT_TRUE(p.cornerResizing);
    EXPECT_EQ(p.check("chkEnableResizing").caption(), "Disable Corner Resizing");
    EXPECT_TRUE(p.get<tk::Control>("txtPrefsFontCurrentSize").visible());
    EXPECT_TRUE(p.get<tk::Control>("lblCurrentFontsTab").visible());
    // The About frame is the reference size that every tab's content frame must take once resizing
    // is on.
    const tk::Rect about = p.frame("fraAbout").rect();
    for (const TabSpec& tab : prefsTabs()) {
        EXPECT_EQ(p.frame(tab.contentFrame).height(), about.height) << tab.name;
        EXPECT_EQ(p.frame(tab.contentFrame).width(), about.width) << tab.name;
    }
    // Nothing moves until the window's size changes.
    EXPECT_EQ(p.width(), designWidth);
}

// The corner dragged to 13266 twips high: the width follows at 11055:9090,
// every control scales from the capture, drop-down lists keep their height,
// pictures stay square, fonts scale by the vertical ratio only, and the 730
// pictures come in.
TEST(PrefsResize, ACornerDragScalesEveryControlAndFontFromTheCapture) {
    Harness h;
    planetPrefs& p = switchResizingOn(h);
    const std::map<std::string, Before> before = snapshot(p);
    // The ratios come from the inner scale size and not from the outer window size, since controls
    // are placed inside the client area.
    const double innerWidth = p.scaleWidth(), innerHeight = p.scaleHeight();

    // A width of 20000 is passed to show that the window ignores it and derives the width from the
    // height of 13266.
    dragCornerTo(h, p, 20000, 13266);
    ASSERT_EQ(p.height(), 13266);
    EXPECT_EQ(p.width(), 10908);
    const double horizontal = p.scaleWidth() / innerWidth, vertical = p.scaleHeight() / innerHeight;
    ASSERT_GT(vertical, 1.2);
    // If both ratios were equal, a control scaled along the wrong axis would still pass, so the
    // test stops here.
    ASSERT_NE(horizontal, vertical) << "the case must tell the two ratios apart";

    int combos = 0, pictures = 0;
    for (const auto& c : p.controls()) {
        SCOPED_TRACE(c->name());
        const Before& was = before.at(c->name());
        // A tolerance of one twip allows for rounding to whole twips.
        EXPECT_NEAR(c->left(), was.rect.left * horizontal, 1);
        EXPECT_NEAR(c->top(), was.rect.top * vertical, 1);
        EXPECT_NEAR(c->width(), was.rect.width * horizontal, 1);
        switch (c->kind()) {
        // Drop-down lists keep their designed height, but their font still grows by the vertical
        // ratio.
        case tk::ControlKind::ComboBox:
            ++combos;
            EXPECT_EQ(c->height(), was.rect.height);
            EXPECT_NEAR(c->font().size, was.fontSize * vertical, 1e-4);
            break;
        // Pictures are kept square. Normal pictures change to the 730 set, while the pressed
        // pictures, whose names end in Clicked, keep the 600 files.
        case tk::ControlKind::Picture:
            ++pictures;
            EXPECT_EQ(c->height(), c->width());
            EXPECT_EQ(static_cast<const tk::Picture&>(*c).path().find("-730.jpg") != std::string::npos,
                      !c->name().ends_with("Clicked"))
                << "normal pictures at 730, pressed ones at 600";
            break;
        // The height of a slider scales, but its font is not checked.
        case tk::ControlKind::Slider:
            EXPECT_NEAR(c->height(), was.rect.height * vertical, 1);
            break;
        default:
            EXPECT_NEAR(c->height(), was.rect.height * vertical, 1);
            EXPECT_NEAR(c->font().size, was.fontSize * vertical, 1e-4);
        }
    }
    // These counts make sure that the loop did reach combo boxes and all 16 pictures, instead of
    // passing over an empty set.
    EXPECT_GT(combos, 5);
    EXPECT_EQ(pictures, 16);
    EXPECT_EQ(p.iconResolution, 730);
}

// The box shows its own font size as it now stands.
TEST(PrefsResize, TheCurrentSizeBoxShowsItsScaledFontSize) {
    Harness h;
    planetPrefs& p = switchResizingOn(h);
    const tk::TextBox& box = p.text("txtPrefsFontCurrentSize");
    const double designed = box.font().size;
    // The height of 16000 is large enough that the font grows by more than 1.4 times.
    dragCornerTo(h, p, 0, 16000);
    const double scaled = box.font().size;
    EXPECT_GT(scaled, designed * 1.4);
    // The box shows the single-precision text form of its own scaled font size, with leading
    // spaces trimmed.
    EXPECT_EQ(box.text(), tk::trimLeadingSpaces(tk::numberTextSingle(static_cast<float>(scaled))));
}

TEST(PrefsResize, PicturesStepWithTheWidthAndFollowTheDarkMark) {
    struct Case {
        int height;
        bool dark;
        const char* file;
    };
    // Each height gives its width through widthForHeight. For example, 12700 gives 10443, which is
    // under 10500 and so stays at 600, while 12800 gives 10525 and crosses into 730. The dark or
    // light part of the file name follows the mnuDark check mark.
    const Case cases[] = {
        {12700, false, "general-icon-light-600.jpg"},   // width 10443
        {12800, false, "general-icon-light-730.jpg"},   // width 10525
        {14600, true, "general-icon-dark-834.jpg"},     // width 12005
        {16500, false, "general-icon-light-940.jpg"},   // width 13567
        {18300, true, "general-icon-dark-1010.jpg"},    // width 15047
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Harness h;
        planetPrefs& p = switchResizingOn(h);
        // The dark mark is set straight on the menu item before the drag, so it chooses the
        // picture set without going through a menu command.
        p.prefsMnuPopmenu.item("mnuDark").checked = c.dark;
        dragCornerTo(h, p, 0, c.height);
        EXPECT_TRUE(p.picture("imgGeneral").path().ends_with(c.file)) << p.picture("imgGeneral").path();
    }
}

TEST(PrefsResize, AMinimisedWindowRescalesNothing) {
    Harness h;
    planetPrefs& p = switchResizingOn(h);
    dragCornerTo(h, p, 0, 13266);
    const std::map<std::string, Before> before = snapshot(p);
    // Once minimised, a reported size such as 3000 × 600 must leave every rectangle and the 730
    // picture step as they were after the earlier drag.
    p.userStateChanged(tk::WindowState::Minimised);
    p.userResized(3000, 600);  // what a minimised window may report
    for (const auto& c : p.controls()) EXPECT_EQ(c->rect(), before.at(c->name()).rect) << c->name();
    EXPECT_EQ(p.iconResolution, 730);
}

// A drag proposes only sizes the window may take, so the platform draws none
// that the resize event would undo.
TEST(PrefsResize, ADragProposesTheAspectWidthWhenOnAndTheFixedSizeWhenOff) {
    Harness h;
    planetPrefs& p = openOnAbout(h);
    const int fitted = p.computedWindowHeight;
    ASSERT_GT(fitted, 0);
    int width = 12000, height = 14000;
    // userSizing changes the proposed width and height in place. With resizing off, they become
    // the designed width and the height fitted to the current tab.
    p.userSizing(width, height);
    EXPECT_EQ(width, designWidth);
    EXPECT_EQ(height, fitted);

    p.check("chkEnableResizing").userClick();
    // With resizing on, only the width is corrected, from the height: 13266 gives 10908.
    width = 12000, height = 13266;
    p.userSizing(width, height);
    EXPECT_EQ(width, 10908);
    EXPECT_EQ(height, 13266);
}

TEST(PrefsResize, WithResizingOffTheWidthSnapsBackAndTheHeightFollowsTheTab) {
    Harness h;
    planetPrefs& p = openOnAbout(h);
    const int fitted = p.computedWindowHeight;
    const tk::Rect label = p.get<tk::Control>("lblOriginator").rect();
    // The third drag, 9087, falls inside the kept range from 9085 to 9090 and stays. The others
    // snap back to the designed width. In every case the height returns to the fitted value.
    const std::pair<int, int> drags[] = {{12000, 13000}, {7000, 5000}, {9087, 9000}};
    const int kept[] = {designWidth, designWidth, 9087};
    for (size_t i = 0; i < std::size(drags); ++i) {
        dragCornerTo(h, p, drags[i].first, drags[i].second);
        EXPECT_EQ(p.width(), kept[i]);
        EXPECT_EQ(p.height(), fitted);
    }
    EXPECT_EQ(p.get<tk::Control>("lblOriginator").rect(), label) << "nothing scales";
    // The Sounds tab fits a shorter window, so the fitted height drops, and a later drag is held
    // to that new height.
    clickTab(h, "sounds");
    EXPECT_LT(p.height(), fitted);
    dragCornerTo(h, p, designWidth, 15000);
    EXPECT_EQ(p.height(), p.computedWindowHeight);
}

TEST(PrefsResize, AMaximisedWindowIsLeftAloneWhileResizingIsOff) {
    Harness h;
    planetPrefs& p = openOnAbout(h);
    // With resizing off, a maximised window takes the reported size as it is.
    p.userStateChanged(tk::WindowState::Maximised);
    dragCornerTo(h, p, 28800, 15000);
    EXPECT_EQ(p.width(), 28800);
    EXPECT_EQ(p.height(), 15000);
}

// Switching off reloads the window where it was, at its designed size, with
// the fixed panel heights and the 600 pictures.
TEST(PrefsResize, SwitchingOffReloadsTheWindowAtItsDesignedSize) {
    Harness h;
    planetPrefs& p = openOnAbout(h);
    const int fitted = p.height();
    p.check("chkEnableResizing").userClick();
    // The move is recorded so the test can check that the reloaded window opens at the same place.
    p.userMoved(3000, 2000);
    dragCornerTo(h, p, 0, 16000);
    ASSERT_NE(p.height(), fitted);

    p.check("chkEnableResizing").userClick();
    h.pump();
    // Switching off replaces the window object, so the test reads the new one through
    // prefsWindow() and not through the old reference.
    planetPrefs& again = prefsWindow();
    EXPECT_NE(&again, &p) << "a fresh window";
    EXPECT_TRUE(IsVisible());
    EXPECT_FALSE(again.cornerResizing);
    EXPECT_FALSE(again.check("chkEnableResizing").checked());
    EXPECT_EQ(again.check("chkEnableResizing").caption(), "Enable Corner Resizing");
    EXPECT_FALSE(again.get<tk::Control>("txtPrefsFontCurrentSize").visible());
    EXPECT_EQ(again.left(), 3000);
    EXPECT_EQ(again.top(), 2000);
    EXPECT_EQ(again.width(), designWidth);
    EXPECT_EQ(again.height(), fitted);
    // Each panel returns to its table height and no longer has the About size.
    EXPECT_EQ(again.frame("fraSounds").height(), findTab("sounds")->contentHeight);
    // The file names no theme, and dark is the default, so the About picture is the dark one at
    // step 600.
    EXPECT_TRUE(again.picture("imgAbout").path().ends_with("about-icon-dark-600.jpg")) << "the theme's, at 600";
}

// Switching off brings back the designed size, not the stored settings: what
// the user set and had not saved yet is still in the fresh window, the widget
// stays as those edits left it, and Save stays enabled for them.
TEST(PrefsResize, SwitchingOffKeepsTheEditsNotYetSaved) {
    Harness h;
    // The start file sets the values that the edits will change. Saving first makes the file match
    // them, so after the edits only the edits are unsaved.
    h.startWith("lastSelectedTab=about\r\nwindowLevel=1\r\ngaugeSize=40\r\ndebug=1\r\n"
                "defaultEditor=C:\\src\\Orvelle.sln\r\nwidgetLandscape=1\r\n");
    planetPrefs& p = openPrefs(h);
    pressButton(h, "btnSave");
    p.combo("cmbWindowLevel").userChoose(2);
    p.text("txtDblClickCommand").userType("calc.exe");
    p.slider("sliGaugeSize").userSetValue(90);
    p.combo("cmbDebug").userChoose(0);
    p.check("chkEnableTooltips").userClick();
    p.combo("cmbWidgetLandscape").userChoose(0);
    ASSERT_TRUE(saveEnabled());

    p.check("chkEnableResizing").userClick();
    dragCornerTo(h, p, 0, 16000);
    p.check("chkEnableResizing").userClick();
    h.pump();
    planetPrefs& again = prefsWindow();
    ASSERT_NE(&again, &p);
    EXPECT_EQ(again.combo("cmbWindowLevel").listIndex(), 2);
    EXPECT_EQ(again.text("txtDblClickCommand").text(), "calc.exe");
    EXPECT_EQ(again.slider("sliGaugeSize").value(), 90);
    // A gauge size of 90 has already reached the widget as a zoom of 0.9, and it stays that way
    // through the reload.
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.9);
    EXPECT_EQ(again.combo("cmbDebug").listIndex(), 0);
    // The editor box shows defaultEditorExample and stays disabled once debug is chosen off. The
    // saved key still holds the stored path, as the check after Save shows.
    EXPECT_EQ(again.text("txtDefaultEditor").text(), defaultEditorExample);
    EXPECT_FALSE(again.get<tk::Control>("txtDefaultEditor").enabled());
    EXPECT_FALSE(again.check("chkEnableTooltips").checked());
    EXPECT_EQ(again.combo("cmbWidgetLandscape").listIndex(), 0);
    EXPECT_EQ(again.width(), designWidth);
    EXPECT_TRUE(saveEnabled());
    // Reloading shows no message, so the user is not asked about the unsaved edits.
    EXPECT_EQ(h.messageCount(), 0u);

    pressButton(h, "btnSave");
    EXPECT_EQ(h.key("windowLevel"), "2");
    EXPECT_EQ(h.key("dblClickCommand"), "calc.exe");
    EXPECT_EQ(h.key("gaugeSize"), "90");
    EXPECT_EQ(h.key("debug"), "0");
    EXPECT_EQ(h.key("defaultEditor"), "C:\\src\\Orvelle.sln");
    EXPECT_EQ(h.key("enableTooltips"), "0");
    EXPECT_EQ(h.key("widgetLandscape"), "0");
}

// Without unsaved edits, Save stays disabled across the switch.
TEST(PrefsResize, SwitchingOffWithNothingUnsavedLeavesSaveDisabled) {
    // Saving first leaves nothing unsaved. Switching resizing on and off again must then not
    // enable Save.
    Harness h;
    planetPrefs& p = openOnAbout(h);
    pressButton(h, "btnSave");
    p.check("chkEnableResizing").userClick();
    p.check("chkEnableResizing").userClick();
    h.pump();
    ASSERT_NE(&prefsWindow(), &p);
    EXPECT_FALSE(saveEnabled());
}
