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

// Save into a file that holds only the section: every key it writes, in the
// order it writes them, each with its control's text form or, for a key no
// control edits, what the rest of the program left in the record (carried
// values, the defaults start-up filled in, the planet's place as read).
TEST(PrefsSave, IntoAnEmptySectionWritesEveryKeyInItsOrder) {
    Harness h;
    // The leading space in " 100" is read past, and the value is written back as 100. The planet
    // selection and italics keys are edited by no control, so they come back as they were read.
    h.startWith("maximiseFormX= 100\r\nmaximiseFormY=-20\r\nplanetSelection=7\r\nprefsFontItalics=True\r\n");
    planetPrefs& p = openPrefs(h);
    p.slider("sliGaugeSize").userSetValue(70);
    p.combo("cmbHidingTime").userChoose(3);
    p.text("txtDblClickCommand").userType("notepad.exe");
    p.check("chkEnableSounds").userClick();
    // The file is replaced by just the section header, so every line in the expected text must
    // come from this Save.
    fs::remove(h.settingsPath());
    h.writeSettings("[Software\\Orvelle]\r\n");
    pressButton(h, "btnSave");
    // The key order is fixed: hidingTime=3 is the chosen index, enableSounds=0 is the box after
    // one click, and the offset and path keys are written empty.
    EXPECT_EQ(h.settingsText(),
              "[Software\\Orvelle]\r\n"
              "enableTooltips=1\r\nenableBalloonTooltips=1\r\nshowTaskbar=0\r\ngaugeSize=70\r\n"
              "scrollWheelDirection=1\r\ngaugeFunctions=1\r\nplanetSelection=7\r\naspectHidden=0\r\n"
              "widgetPosition=0\r\nwidgetLandscape=0\r\nwidgetPortrait=0\r\nlandscapeHoffset=\r\n"
              "landscapeYoffset=\r\nportraitHoffset=\r\nportraitYoffset=\r\nprefsFont=times new roman\r\n"
              "prefsFontSize=8\r\nprefsFontItalics=True\r\nprefsFontColour=0\r\nwindowLevel=1\r\n"
              "preventDragging=0\r\nopacity=100\r\nwidgetHidden=0\r\nhidingTime=3\r\nignoreMouse=0\r\n"
              "startup=1\r\nenableSounds=0\r\nlastSelectedTab=general\r\ndebug=0\r\n"
              "dblClickCommand=notepad.exe\r\nopenFile=\r\ndefaultEditor=\r\nmaximiseFormX=100\r\n"
              "maximiseFormY=-20\r\n");
    EXPECT_EQ(settings().hidingTime, "3");
    EXPECT_FALSE(saveEnabled());
    // Saving asks for focus at least once.
    EXPECT_GT(h.windows.formCounts.focusRequests, 0);
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(PrefsSave, StartsTheProgramWithTheSystemOnlyWhenTicked) {
    for (const char* startup : {"1", "0"}) {
        Harness h;
        h.startWith(std::string("startup=") + startup + "\r\n");
        openPrefs(h);
        pressButton(h, "btnSave");
        // Each Save registers the program for starting with the system exactly once. The on flag
        // follows the startup key, and the path is the executable in the program folder.
        ASSERT_EQ(h.services.startWithSystem.size(), 1u);
        const tk::RecordedStartWithSystem& w = h.services.startWithSystem[0];
        EXPECT_EQ(w.on, std::string(startup) == "1");
        EXPECT_EQ(w.program, h.services.programFolderPath + "\\Orvelle.exe");
    }
}

TEST(PrefsSave, WithTheFileGoneOnlyTheRecordTheWidgetAndTheRunValueChange) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    p.check("chkShowTaskbar").userClick();
    p.combo("cmbWindowLevel").userChoose(0);
    // With the file removed, Save does not create it again. The record, the widget and the
    // start-with-system call still change.
    fs::remove(h.settingsPath());
    pressButton(h, "btnSave");
    EXPECT_FALSE(fs::exists(h.settingsPath()));
    EXPECT_EQ(settings().windowLevel, "0");
    // Window level index 0 puts the widget at the bottom z level, and the taskbar click makes it
    // show in the taskbar.
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::Bottom);
    EXPECT_TRUE(h.planetForm().showInTaskbar());
    EXPECT_EQ(h.services.startWithSystem.size(), 1u);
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
    // A read-only file is left untouched. One error message names the file and the Save handler,
    // and Save stays enabled.
    EXPECT_EQ(h.settingsText(), before);
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage(), "Error 75 (Path/File access error: " + h.settingsPath().string() +
                                   " is read-only) in procedure btnSave_Click of Form planetPrefs");
    EXPECT_TRUE(saveEnabled()) << "the edits are not stored";
    // The record has already taken the new value even though the write failed.
    EXPECT_EQ(settings().gaugeSize, "90");
    ::chmod(h.settingsPath().c_str(), 0644);
    // Once the file is writable again, a second Save stores the edit. A key that Save does not
    // write, customKey, is still in the file afterwards.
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
    // Zoom and opacity act as soon as they are set, and Cancel does not undo them. The opacity is
    // also already in the record, while the window level only reaches the record through Save.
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
