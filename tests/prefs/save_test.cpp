// Save: the record, the Run value, the 34 keys; Close drops what Save did not keep.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "prefs/PrefsDriver.h"
#include "settings/ProcessRecord.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> savedKeyOrder{
    "enableTooltips",  "enableBalloonTooltips", "showTaskbar",      "gaugeSize",       "scrollWheelDirection",
    "gaugeFunctions",  "planetSelection",       "aspectHidden",     "widgetPosition",  "widgetLandscape",
    "widgetPortrait",  "landscapeHoffset",      "landscapeYoffset", "portraitHoffset", "portraitYoffset",
    "prefsFont",       "prefsFontSize",         "prefsFontItalics", "prefsFontColour", "windowLevel",
    "preventDragging", "opacity",               "widgetHidden",     "hidingTime",      "ignoreMouse",
    "startup",         "enableSounds",          "lastSelectedTab",  "debug",           "dblClickCommand",
    "openFile",        "defaultEditor",         "maximiseFormX",    "maximiseFormY"};

std::vector<std::string> keysInFile(const std::string& text) {
    std::vector<std::string> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
    return keys;
}

}  // namespace

TEST(PrefsSave, WritesTheThirtyFourKeysInOrderWithTheControlsValues) {
    Harness h;
    h.startWith("");
    fs::remove(h.settingsPath());
    h.writeSettings("[Software\\Orvelle]\r\n");
    planetPrefs& p = openPrefs(h);
    p.slider("sliGaugeSize").userSetValue(70);
    p.combo("cmbHidingTime").userChoose(3);
    p.text("txtDblClickCommand").userType("notepad.exe");
    p.check("chkEnableSounds").userClick();
    pressButton(h, "btnSave");
    EXPECT_EQ(keysInFile(h.settingsText()), savedKeyOrder);
    EXPECT_EQ(h.key("gaugeSize"), "70");
    EXPECT_EQ(h.key("hidingTime"), "3");
    EXPECT_EQ(h.key("dblClickCommand"), "notepad.exe");
    EXPECT_EQ(h.key("enableSounds"), "0");
    EXPECT_EQ(settings().hidingTime, "3");
    EXPECT_FALSE(saveEnabled());
    EXPECT_GT(h.windows.formCounts.focusRequests, 0);
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(PrefsSave, TheRunValueNamesTheQuotedProgramOrIsEmpty) {
    for (const char* startup : {"1", "0"}) {
        Harness h;
        h.startWith(std::string("startup=") + startup + "\r\n");
        openPrefs(h);
        pressButton(h, "btnSave");
        ASSERT_EQ(h.services.registryWrites.size(), 1u);
        const tk::RecordedRegistryWrite& w = h.services.registryWrites[0];
        EXPECT_EQ(w.root, "HKEY_CURRENT_USER");
        EXPECT_EQ(w.subkey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
        EXPECT_EQ(w.name, "OrvelleWidget");
        EXPECT_EQ(w.value, std::string(startup) == "1"
                               ? "\"" + h.services.programFolderPath + "\\Orvelle.exe\""
                               : std::string());
    }
}

TEST(PrefsSave, WithTheFileGoneOnlyTheRecordTheWidgetAndTheRunValueChange) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    p.check("chkShowTaskbar").userClick();
    p.combo("cmbWindowLevel").userChoose(0);
    fs::remove(h.settingsPath());
    pressButton(h, "btnSave");
    EXPECT_FALSE(fs::exists(h.settingsPath()));
    EXPECT_EQ(settings().windowLevel, "0");
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::Bottom);
    EXPECT_TRUE(h.planetForm().showInTaskbar());
    EXPECT_EQ(h.services.registryWrites.size(), 1u);
    EXPECT_FALSE(saveEnabled());
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(PrefsSave, AFileThatTurnedReadOnlyIsReportedAndKeepsEveryKey) {
    Harness h;
    h.startWith("gaugeSize=40\r\ncustomKey=kept\r\n");
    planetPrefs& p = openPrefs(h);
    p.slider("sliGaugeSize").userSetValue(90);
    const std::string before = h.settingsText();
    ::chmod(h.settingsPath().c_str(), 0444);
    pressButton(h, "btnSave");
    EXPECT_EQ(h.settingsText(), before);
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage(), "Error 75 (Path/File access error: " + h.settingsPath().string() +
                                   " is read-only) in procedure btnSave_Click of Form planetPrefs");
    EXPECT_TRUE(saveEnabled()) << "the edits are not stored";
    EXPECT_EQ(settings().gaugeSize, "90");
    ::chmod(h.settingsPath().c_str(), 0644);
    pressButton(h, "btnSave");
    EXPECT_EQ(h.key("gaugeSize"), "90");
    EXPECT_EQ(h.key("customKey"), "kept");
    EXPECT_FALSE(saveEnabled());
}

TEST(PrefsSave, CloseDropsUnsavedEditsButKeepsWhatActedAtOnce) {
    Harness h;
    h.startWith("gaugeSize=40\r\nopacity=100\r\nwindowLevel=1\r\n");
    planetPrefs& p = openPrefs(h);
    p.slider("sliGaugeSize").userSetValue(90);
    p.slider("sliOpacity").userSetValue(50);
    p.combo("cmbWindowLevel").userChoose(2);
    pressButton(h, "btnCancel");
    EXPECT_EQ(loadedPreferencesWindow(), nullptr);
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.9);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.5);
    EXPECT_EQ(settings().opacity, "50");
    EXPECT_EQ(settings().windowLevel, "1");
    EXPECT_EQ(h.key("gaugeSize"), "40");
    EXPECT_EQ(h.key("opacity"), "100");
    EXPECT_EQ(h.messageCount(), 0u);

    // Reopening starts from the record again: the window level edit is gone.
    planetPrefs& again = openPrefs(h);
    EXPECT_EQ(again.combo("cmbWindowLevel").listIndex(), 1);
    EXPECT_EQ(again.slider("sliOpacity").value(), 50);
}
