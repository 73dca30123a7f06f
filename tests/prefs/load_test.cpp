// Loading the preferences window: the order of its steps and what filling does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Version.h"
#include "menu/MenuForm.h"
#include "menu/TimerForm.h"
#include "prefs/PrefsDriver.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Text.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace fs = std::filesystem;

TEST(PrefsLoad, StartUpLoadsTheWindowHiddenWithSaveEnabledByFilling) {
    Harness h;
    h.startWith("");
    planetPrefs& prefs = prefsWindow();
    EXPECT_FALSE(prefs.visible());
    EXPECT_FALSE(IsVisible());
    EXPECT_EQ(prefs.caption(), "Tamsery Preferences");
    // The lists run their handlers when filled, so Save is on after loading.
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(h.services.isArmed(prefs.positionTimer));
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(PrefsLoad, FillsEveryControlFromTheRecord) {
    Harness h;
    h.startWith(
        "gaugeSize=60\r\nscrollWheelDirection=0\r\nenableTooltips=0\r\nshowTaskbar=1\r\ndebug=1\r\n"
        "dblClickCommand=notepad.exe\r\nopenFile=C:\\a.txt\r\ndefaultEditor=C:\\p\\Orvelle.sln\r\n"
        "aspectHidden=2\r\nwidgetPosition=0\r\nwidgetLandscape=1\r\nlandscapeHoffset=12\r\nportraitYoffset=34\r\n"
        "prefsFont=Arial\r\nprefsFontSize=10\r\nwindowLevel=2\r\nignoreMouse=1\r\nopacity=55\r\nhidingTime=5\r\n");
    planetPrefs& p = prefsWindow();
    EXPECT_EQ(p.slider("sliGaugeSize").value(), 60);
    EXPECT_EQ(p.combo("cmbScrollWheelDirection").text(), "up");
    EXPECT_FALSE(p.check("chkEnableTooltips").checked());
    EXPECT_TRUE(p.check("chkShowTaskbar").checked());
    EXPECT_EQ(p.combo("cmbDebug").text(), "Debug ON");
    EXPECT_EQ(p.text("txtDblClickCommand").text(), "notepad.exe");
    EXPECT_EQ(p.text("txtOpenFile").text(), "C:\\a.txt");
    EXPECT_EQ(p.text("txtDefaultEditor").text(), "C:\\p\\Orvelle.sln");
    EXPECT_EQ(p.combo("cmbAspectHidden").text(), "landscape");
    EXPECT_EQ(p.combo("cmbWidgetLandscape").listIndex(), 1);
    EXPECT_EQ(p.text("txtLandscapeHoffset").text(), "12");
    EXPECT_EQ(p.text("txtPortraitYoffset").text(), "34");
    EXPECT_EQ(p.text("txtPrefsFont").text(), "Arial");
    EXPECT_EQ(p.text("txtPrefsFontSize").text(), "10");
    EXPECT_EQ(p.combo("cmbWindowLevel").text(), "Keep on top of other windows");
    EXPECT_TRUE(p.check("chkIgnoreMouse").checked());
    EXPECT_EQ(p.slider("sliOpacity").value(), 55);
    EXPECT_EQ(p.combo("cmbHidingTime").text(), "I hour");
    // Handlers that filling ran acted on the widget.
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.6);
    EXPECT_EQ(settings().opacity, "55");
    EXPECT_EQ(h.planet().ZoomDirection(), "up");
    // Hidden at landscape by the aspect list: the opacity waits for it to come back.
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);
}

// The position is read while the window still has its designed size, before
// the runtime layout sets its width (which the resize rule pins to the
// designed width) and the tab its height: the centred edges show that order.
TEST(PrefsLoad, CentresWithTheDesignedWidthThenLaysOut) {
    Harness h;
    h.startWith("");
    planetPrefs& p = prefsWindow();
    EXPECT_EQ(p.left(), 1920 * 15 / 2 - prefsGeometry::designWidth / 2);
    EXPECT_EQ(p.top(), 1080 * 15 / 2 - prefsGeometry::designHeight / 2);
    EXPECT_EQ(p.width(), prefsGeometry::designWidth);
}

TEST(PrefsLoad, ALockedWidgetShowsItsLivePositionInTheCurrentAspectsBoxes) {
    Harness h;
    h.startWith("preventDragging=1\r\nmaximiseFormX= 120\r\nmaximiseFormY= 80\r\nlandscapeHoffset=5\r\n"
                "landscapeYoffset=6\r\nportraitHoffset=7\r\nportraitYoffset=8\r\n");
    ASSERT_EQ(state().screen.aspectRatio, "landscape");
    planetPrefs& p = prefsWindow();
    const std::string left = tk::numberTextSingle(h.planetForm().left());
    EXPECT_EQ(p.text("txtLandscapeHoffset").text(), left);
    EXPECT_EQ(left[0], ' ');
    EXPECT_EQ(p.text("txtLandscapeVoffset").text(), tk::numberTextSingle(h.planetForm().top()));
    EXPECT_EQ(p.text("txtPortraitHoffset").text(), "7");
    EXPECT_EQ(p.text("txtPortraitYoffset").text(), "8");
    EXPECT_EQ(p.text("txtLandscapeHoffset").tooltipText(),
              "Last Sampled Form X Horizontal Position : " + settings().maximiseFormX + "px");
    EXPECT_TRUE(p.check("chkPreventDragging").checked());
    EXPECT_TRUE(h.planet().Locked());
}

// Filling goes in its order, so a later step's value stands over what an
// earlier step's handler did: "enabled" in the position list chooses
// "disabled" in the two lists below it before they are filled, and "Debug OFF"
// puts its example into the editor box before the box is filled.
TEST(PrefsLoad, ALaterStepStandsOverWhatAnEarlierStepsHandlerDid) {
    Harness h;
    h.startWith("widgetPosition=1\r\nwidgetLandscape=1\r\nwidgetPortrait=1\r\ndebug=0\r\n"
                "defaultEditor=C:\\p\\Orvelle.sln\r\n");
    planetPrefs& p = prefsWindow();
    for (const char* list : {"cmbWidgetLandscape", "cmbWidgetPortrait"}) {
        EXPECT_EQ(p.combo(list).listIndex(), 1) << list;
        EXPECT_FALSE(p.combo(list).enabled()) << list;
    }
    EXPECT_EQ(p.text("txtDefaultEditor").text(), "C:\\p\\Orvelle.sln");
    EXPECT_FALSE(p.text("txtDefaultEditor").enabled());
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(PrefsLoad, AHiddenWidgetSettingHidesTheWidgetAndWritesTheKey) {
    Harness h;
    h.startWith("");
    unloadPreferences();
    h.pump();
    settings().widgetHidden = "1";  // only a running widget holds "1": start-up always reads "0"
    openPrefs(h);
    EXPECT_TRUE(h.planet().Hidden());
    EXPECT_TRUE(h.services.isArmed(frmTimer().revealWidgetTimer));
    EXPECT_EQ(h.key("widgetHidden"), "1");
    EXPECT_TRUE(prefsWindow().check("chkWidgetHidden").checked());
}

TEST(PrefsLoad, TheStoredTabIsShownAgainAndAnUnknownOneLeavesGeneral) {
    struct Case {
        const char* stored;
        const char* shownFrame;
        bool written;
    };
    for (const Case& c : {Case{"about", "fraAbout", true}, Case{"window", "fraWindow", true},
                          Case{"About", "fraGeneral", false}, Case{"Config", "fraGeneral", false}}) {
        Harness h;
        h.startWith(std::string("lastSelectedTab=") + c.stored + "\r\n");
        fs::remove(h.settingsPath());
        h.writeSettings("[Software\\Orvelle]\r\n");
        unloadPreferences();
        openPrefs(h);
        planetPrefs& p = prefsWindow();
        for (const TabSpec& tab : prefsTabs())
            EXPECT_EQ(p.frame(tab.contentFrame).visible(), std::string(tab.contentFrame) == c.shownFrame)
                << c.stored << " " << tab.contentFrame;
        EXPECT_EQ(h.key("lastSelectedTab").empty(), !c.written) << c.stored;
        const bool about = std::string(c.stored) == "about";
        EXPECT_EQ(p.get<tk::Control>("chkEnableResizing").visible(), about) << c.stored;
        EXPECT_EQ(p.get<tk::Control>("lblAsterix").visible(), !about) << c.stored;
    }
}

// Values the window cannot show: it still opens, fills every control it can,
// clamps what has a range and shows the rest as unset.
TEST(PrefsLoad, BadValuesAreClampedOrShownUnsetAndFillingGoesOn) {
    struct Case {
        const char* lines;
        const char* control;
        int expected;  // slider value, list position or check state
    };
    const Case cases[] = {
        {"gaugeSize=abc\r\n", "sliGaugeSize", 5},
        {"gaugeSize=999\r\n", "sliGaugeSize", 220},
        {"gaugeSize=-5\r\n", "sliGaugeSize", 5},
        {"opacity=abc\r\n", "sliOpacity", 20},
        {"opacity=999\r\n", "sliOpacity", 100},
        {"windowLevel=3\r\n", "cmbWindowLevel", -1},
        {"hidingTime=7\r\n", "cmbHidingTime", -1},
        {"debug=-4\r\n", "cmbDebug", -1},
        {"aspectHidden=99999999999\r\n", "cmbAspectHidden", -1},
        {"showTaskbar=2\r\n", "chkShowTaskbar", 0},
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string(c.lines) + "ignoreMouse=1\r\n");
        planetPrefs& p = prefsWindow();
        tk::Control& control = p.get<tk::Control>(c.control);
        int value = 0;
        if (auto* slider = dynamic_cast<tk::Slider*>(&control)) value = slider->value();
        if (auto* list = dynamic_cast<tk::ComboBox*>(&control)) value = list->listIndex();
        if (auto* box = dynamic_cast<tk::CheckBox*>(&control)) value = box->value();
        EXPECT_EQ(value, c.expected) << c.lines;
        // Controls filled after the bad one are filled too.
        EXPECT_TRUE(p.check("chkIgnoreMouse").checked()) << c.lines;
        for (const auto& box : h.services.messageBoxes)
            EXPECT_EQ(box.text.find("planetPrefs"), std::string::npos) << c.lines << ": " << box.text;
    }
}

// Only a running program can hold an empty size: start-up fills in its default.
TEST(PrefsLoad, AnEmptyFontSizeShowsTheDefaultSizeAndFillingGoesOn) {
    Harness h;
    h.startWith("prefsFont=Arial\r\nopacity=70\r\n");
    unloadPreferences();
    settings().prefsFontSize = "";
    openPrefs(h);
    EXPECT_EQ(prefsWindow().text("txtPrefsFont").text(), "Arial");
    EXPECT_EQ(prefsWindow().text("txtPrefsFontSize").text(), "8");
    EXPECT_EQ(prefsWindow().slider("sliOpacity").value(), 70);
    EXPECT_EQ(h.messageCount(), 0u);
}

// A stored font size or colour the window cannot use is a bad value like any
// other: the window shows a sound one (the default size, black), fills every
// control after it, and a Save keeps what the user had everywhere else.
TEST(PrefsLoad, ABadFontSizeOrColourShowsASoundOneAndSaveKeepsTheOtherSettings) {
    struct Case {
        const char* lines;
        const char* shownSize;
        tk::Colour shownColour;
    };
    const Case cases[] = {
        {"prefsFontSize=99999\r\n", "8", 0},
        {"prefsFontSize=40000\r\n", "8", 0},
        {"prefsFontSize=1639\r\n", "8", 0},
        {"prefsFontSize=-12\r\n", "8", 0},
        {"prefsFontSize=0\r\n", "8", 0},
        {"prefsFontSize=1e999\r\n", "8", 0},
        {"prefsFontSize=99999999999999999999\r\n", "8", 0},
        {"prefsFontSize=big\r\n", "8", 0},
        {"prefsFontSize=1638\r\nprefsFontColour=16777215\r\n", "1638", 16777215},
        {"prefsFontSize=11.6\r\n", "12", 0},
        {"prefsFontSize=10\r\nprefsFontColour=99999999999\r\n", "10", 0},
        {"prefsFontSize=10\r\nprefsFontColour=16777216\r\n", "10", 0},
        {"prefsFontSize=10\r\nprefsFontColour=-1\r\n", "10", 0},
        {"prefsFontSize=10\r\nprefsFontColour=-2147483648\r\n", "10", 0},
        {"prefsFontSize=10\r\nprefsFontColour=1e999\r\n", "10", 0},
        {"prefsFontSize=10\r\nprefsFontColour=red\r\n", "10", 0},
        {"prefsFontSize=10\r\nprefsFontColour=255\r\n", "10", 255},
    };
    // What the user had set, in the controls filled after the font.
    const std::pair<const char*, const char*> kept[] = {
        {"opacity", "55"},      {"preventDragging", "1"}, {"windowLevel", "2"},      {"hidingTime", "3"},
        {"ignoreMouse", "1"},   {"gaugeSize", "60"},      {"aspectHidden", "0"},     {"widgetLandscape", "1"},
        {"portraitYoffset", "34"}, {"dblClickCommand", "calc.exe"}, {"enableSounds", "0"}};
    std::string userLines = "prefsFont=Georgia\r\nprefsFontItalics=false\r\n";
    for (auto [key, value] : kept) userLines += std::string(key) + "=" + value + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        Harness h;
        h.startWith(userLines + c.lines);
        // The widget's tooltips report a size that is no number on their own, at start-up.
        const size_t atStart = h.messageCount();
        const std::string storedColour = settings().prefsFontColour;
        planetPrefs& p = openPrefs(h);
        EXPECT_EQ(p.text("txtPrefsFontSize").text(), c.shownSize);
        EXPECT_EQ(p.label("lblGaugeSize").font().name, "Georgia");
        EXPECT_EQ(p.label("lblGaugeSize").font().size, std::stoi(c.shownSize));
        EXPECT_EQ(p.label("lblGaugeSize").foreColour(), c.shownColour);
        EXPECT_EQ(p.slider("sliOpacity").value(), 55) << "filling went on";

        pressButton(h, "btnSave");
        for (auto [key, value] : kept) EXPECT_EQ(h.key(key), value) << key;
        EXPECT_EQ(h.key("prefsFontSize"), c.shownSize) << "Save keeps the size the window showed";
        EXPECT_EQ(h.key("prefsFontColour"), storedColour) << "the colour is no control's: Save leaves it";
        EXPECT_EQ(h.messageCount(), atStart) << (h.messageCount() ? h.lastMessage() : "");
        for (const auto& box : h.services.messageBoxes)
            EXPECT_EQ(box.text.find("planetPrefs"), std::string::npos) << box.text;
    }
}

namespace {

// A program folder with the widget's own pictures and the given tab pictures,
// each a minimal JPEG of 600 x 600.
void makeProgramFolder(Harness& h, const std::vector<std::string>& tabPictures) {
    const fs::path folder = h.root / "program";
    fs::create_directories(folder / "Resources" / "images");
    for (const char* name : {"Orvelle.png", "about.png"})
        fs::copy_file(fs::path(ORVELLE_SOURCE_DIR) / "assets" / "Resources" / "images" / name,
                      folder / "Resources" / "images" / name);
    const std::string jpeg("\xFF\xD8\xFF\xC0\x00\x11\x08\x02\x58\x02\x58\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01"
                           "\xFF\xD9",
                           23);
    for (const std::string& name : tabPictures) std::ofstream(folder / "Resources" / "images" / name) << jpeg;
    h.services.programFolderPath = folder.string();
}

}  // namespace

TEST(PrefsLoad, TheTabPicturesFollowTheThemeAndAMissingOneStaysEmpty) {
    for (const char* theme : {"dark", "light", "Dark"}) {
        Harness h;
        const std::string shade = std::string(theme) == "dark" ? "dark" : "light";
        makeProgramFolder(h, {"general-icon-" + shade + "-600.jpg", "general-icon-" + shade + "-600-clicked.jpg",
                              "font-icon-" + shade + "-600.jpg", "windows-icon-" + shade + "-600-clicked.jpg"});
        h.startWith(std::string("skinTheme=") + theme + "\r\n");
        planetPrefs& p = prefsWindow();
        EXPECT_NE(p.picture("imgGeneral").path().find("general-icon-" + shade + "-600.jpg"), std::string::npos);
        EXPECT_NE(p.picture("imgGeneralClicked").path().find("-600-clicked.jpg"), std::string::npos);
        EXPECT_NE(p.picture("imgFonts").image(), nullptr) << theme;
        EXPECT_NE(p.picture("imgWindowClicked").image(), nullptr) << theme;
        EXPECT_EQ(p.picture("imgConfig").image(), nullptr) << theme;
        EXPECT_EQ(p.picture("imgAboutClicked").image(), nullptr) << theme;
        EXPECT_EQ(h.messageCount(), 0u) << theme;
    }
}

TEST(PrefsLoad, VersionLabelsAndTheAboutFile) {
    Harness h;
    makeProgramFolder(h, {});
    const fs::path txt = h.root / "program" / "Resources" / "txt";
    h.startWith("");
    planetPrefs& p = prefsWindow();
    const std::string designed = p.text("txtAboutText").text();
    EXPECT_FALSE(designed.empty());
    EXPECT_EQ(p.label("lblVersionNumbers").caption(), ORVELLE_VERSION_TEXT);

    fs::create_directories(txt);
    std::ofstream(txt / "about.txt", std::ios::binary) << "Line one\r\nCaf\xE9\r\n";
    unloadPreferences();
    openPrefs(h);
    EXPECT_EQ(prefsWindow().text("txtAboutText").text(), "Line one\nCaf\xC3\xA9\n") << "the box breaks lines with LF";
}
