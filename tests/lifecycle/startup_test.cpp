#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "menu/TimerForm.h"
#include "prefs/Preferences.h"
#include "settings/ProcessRecord.h"
#include "support/Harness.h"
#include "toolkit/WidgetForm.h"
#include "widget/cwPlanet.h"

namespace fs = std::filesystem;

TEST(Startup, FirstStartCreatesFolderAndFileAndEndsFirstRunMode) {
    Harness h;
    ASSERT_FALSE(fs::exists(h.settingsFolder()));
    ASSERT_TRUE(h.start());

    EXPECT_TRUE(fs::is_directory(h.settingsFolder()));
    // Only firstTimeRun is written, and the theme and tab the opened
    // preferences window applied; the other defaults stay in memory.
    EXPECT_EQ(h.settingsText(),
              "[Software\\Orvelle]\r\nskinTheme=dark\r\nlastSelectedTab=general\r\nfirstTimeRun=false\r\n");
    EXPECT_EQ(settings().firstTimeRun, "false");
    EXPECT_EQ(settings().gaugeSize, "25");
    EXPECT_EQ(settings().windowLevel, "1");
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.25);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 1.0);
    EXPECT_FALSE(h.planet().Locked());
    EXPECT_TRUE(h.planetForm().visible());
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::Normal);
    EXPECT_TRUE(h.services.messageBoxes.empty());
}

TEST(Startup, TimersStartOnlyAfterTheSequence) {
    Harness h;
    ASSERT_TRUE(h.start());
    EXPECT_TRUE(h.services.isArmed(frmTimer().rotationTimer));
    EXPECT_TRUE(h.services.isArmed(frmTimer().settingsTimer));
    EXPECT_FALSE(h.services.isArmed(frmTimer().revealWidgetTimer));
}

TEST(Startup, UnhideArgumentWritesTheRequestAndEndsTheProcess) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\nmaximiseFormX= 40\r\nmaximiseFormY= 50\r\n");
    EXPECT_FALSE(h.start("unhide"));
    EXPECT_TRUE(h.services.processEnded);
    EXPECT_EQ(h.key("unhide"), "true");
    // The ending copy stores its own position on the way out.
    EXPECT_NE(h.settingsText().find("maximiseFormX= 40\r\n"), std::string::npos) << h.settingsText();
    // Steps after the request never ran: no timers.
    EXPECT_EQ(h.services.armedTimerCount(), 0u);
}

TEST(Startup, UnhideOnAFreshFileLeavesFirstRunModeAlone) {
    Harness h;
    EXPECT_FALSE(h.start("unhide"));
    EXPECT_EQ(h.key("unhide"), "true");
    EXPECT_EQ(h.key("firstTimeRun"), "");
}

TEST(Startup, OnlyTheExactWordUnhideIsTheRequest) {
    for (const char* arguments : {"UNHIDE", "Unhide", " unhide", "unhide ", "unhide now", "-unhide", "x"}) {
        Harness h;
        EXPECT_TRUE(h.start(arguments)) << '"' << arguments << '"';
        EXPECT_FALSE(h.services.processEnded);
        EXPECT_EQ(h.key("unhide"), "") << '"' << arguments << '"';
    }
}

TEST(Startup, FirstTimeRunIsEndedOnlyByTheExactWordTrue) {
    struct Case {
        const char* stored;
        const char* after;
    } cases[] = {{"true", "false"}, {"false", "false"}, {"TRUE", "TRUE"}, {"yes", "yes"}};
    for (const Case& c : cases) {
        Harness h;
        h.writeSettings(std::string("[Software\\Orvelle]\r\nfirstTimeRun=") + c.stored + "\r\n");
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.key("firstTimeRun"), c.after) << c.stored;
    }
}

TEST(Startup, AHiddenWidgetInTheFileComesBackVisible) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nwidgetHidden=1\r\nopacity=60\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(settings().widgetHidden, "0");
    EXPECT_FALSE(h.planet().Hidden());
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.6);
    EXPECT_EQ(h.key("widgetHidden"), "1");  // the file is not rewritten at start
}

// What can stand in the way of the settings folder or file at start, and the
// one report that names it. The permission cases hold for root too: a folder
// or file without any write bit is read-only, one without any read bit
// unreadable, to every account.
struct SettingsFaultCase {
    const char* name;
    std::function<void(Harness&)> arrange;
    std::function<std::string(Harness&)> report;
    // A file that is there but cannot be used: no first start, nothing written.
    bool fileThere = true;
    // The log names a case by its name.
    friend void PrintTo(const SettingsFaultCase& c, std::ostream* os) { *os << c.name; }
};

std::string path(const fs::path& p) { return p.string(); }

const SettingsFaultCase kSettingsFaults[] = {
    {"MissingRoamingFolder",
     [](Harness& h) { h.services.folders[tk::Folder::AppData] = path(h.root / "missing" / "deeper"); },
     [](Harness& h) {
         return "Error 76 (Path not found: " + path(h.root / "missing") +
                " does not exist) in procedure getToolSettingsFile of Form modMain";
     },
     false},
    {"RoamingFolderIsAFile",
     [](Harness& h) {
         fs::remove(h.appData);
         std::ofstream(h.appData) << "x";
     },
     [](Harness& h) {
         return "Error 76 (Path not found: " + path(h.appData) +
                " is not a folder) in procedure getToolSettingsFile of Form modMain";
     },
     false},
    {"ReadOnlyRoamingFolder", [](Harness& h) { fs::permissions(h.appData, fs::perms(0555)); },
     [](Harness& h) {
         return "Error 75 (Path/File access error: " + path(h.appData) +
                " is read-only) in procedure getToolSettingsFile of Form modMain";
     },
     false},
    {"ReadOnlySettingsFolder",
     [](Harness& h) {
         fs::create_directories(h.settingsFolder());
         fs::permissions(h.settingsFolder(), fs::perms(0555));
     },
     [](Harness& h) {
         return "Error 75 (Path/File access error: " + path(h.settingsFolder()) +
                " is read-only) in procedure getToolSettingsFile of Form modMain";
     },
     false},
    {"UnreadableFile",
     [](Harness& h) {
         h.writeSettings("[Software\\Orvelle]\r\ngaugeSize=40\r\n");
         fs::permissions(h.settingsPath(), fs::perms::none);
     },
     [](Harness& h) {
         return "Error 75 (Path/File access error: " + path(h.settingsPath()) +
                " is not readable) in procedure readSettingsFile of Module common2";
     }},
    {"FolderInPlaceOfTheFile", [](Harness& h) { fs::create_directories(h.settingsPath()); },
     [](Harness& h) {
         return "Error 75 (Path/File access error: " + path(h.settingsPath()) +
                " is a folder, not a file) in procedure getToolSettingsFile of Form modMain";
     }},
    {"PipeInPlaceOfTheFile",
     [](Harness& h) {
         fs::create_directories(h.settingsFolder());
         ASSERT_EQ(::mkfifo(h.settingsPath().c_str(), 0600), 0);
     },
     [](Harness& h) {
         return "Error 75 (Path/File access error: " + path(h.settingsPath()) +
                " is a named pipe, not a file) in procedure getToolSettingsFile of Form modMain";
     }},
    {"LinkToADevice",
     [](Harness& h) {
         fs::create_directories(h.settingsFolder());
         // A device node of the test's own where the account may make one.
         std::string device = "/dev/null";
         const fs::path own = h.root / "null-device";
         if (::geteuid() == 0 && ::mknod(own.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) device = own;
         fs::create_symlink(device, h.settingsPath());
     },
     [](Harness& h) {
         return "Error 75 (Path/File access error: " + path(h.settingsPath()) + " leads to " +
                fs::read_symlink(h.settingsPath()).string() +
                ", a device, not a file) in procedure getToolSettingsFile of Form modMain";
     }},
};

// What stands at a path, links followed, and its bytes when it is a file.
std::string fingerprint(const fs::path& at) {
    struct stat own {}, followed {};
    if (::lstat(at.c_str(), &own) != 0) return "nothing";
    ::stat(at.c_str(), &followed);
    std::string print = std::to_string(own.st_mode) + " " + std::to_string(followed.st_mode) + " " +
                        std::to_string(followed.st_rdev) + " " + std::to_string(followed.st_ino);
    if (S_ISLNK(own.st_mode)) print += " -> " + fs::read_symlink(at).string();
    return print;
}

class StartupSettingsFault : public ::testing::TestWithParam<SettingsFaultCase> {};

// The program comes up on the defaults with one report that names the path
// and the cause. A file that is there but cannot be used is no first start,
// and neither the start nor a later write touches it, even once it can be
// read again; where there is no file the first start goes on as ever.
TEST_P(StartupSettingsFault, OneReportNamesThePathAndTheFileIsLeftAlone) {
    const SettingsFaultCase& c = GetParam();
    Harness h;
    c.arrange(h);
    const std::string before = fingerprint(h.settingsPath());
    ::alarm(20);  // a pipe that is waited on ends the run here
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.services.messageBoxes.size(), 1u) << h.lastMessage();
    EXPECT_EQ(h.services.messageBoxes[0].text, c.report(h));
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.25);
    EXPECT_EQ(IsVisible(), !c.fileThere) << "the first start's preferences window";

    h.planetForm().mouseWheel({.notches = -1, .keys = {.ctrl = true}}, 100, 100);  // writes gaugeSize at once
    h.chooseFromMenu("mnuLockWidget");                             // writes preventDragging
    ::alarm(0);
    EXPECT_EQ(h.services.messageBoxes.size(), 1u) << h.lastMessage();
    if (c.fileThere) {
        EXPECT_EQ(fingerprint(h.settingsPath()), before);
    }
    std::error_code ignored;
    fs::permissions(h.appData, fs::perms::owner_all, ignored);
    fs::permissions(h.settingsFolder(), fs::perms::owner_all, ignored);
}

INSTANTIATE_TEST_SUITE_P(Startup, StartupSettingsFault, ::testing::ValuesIn(kSettingsFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys of a file that could not be read are not known: the defaults that
// stand in for them are not written over the file, not even once it can be
// read again and a Save or a drag would write.
TEST(Startup, AFileReadableAgainLaterStillGetsNoDefaults) {
    Harness h;
    const std::string text = "[Software\\Orvelle]\r\nfirstTimeRun=false\r\ngaugeSize=40\r\nopacity=60\r\n";
    h.writeSettings(text);
    fs::permissions(h.settingsPath(), fs::perms::none);
    ASSERT_TRUE(h.start());
    fs::permissions(h.settingsPath(), fs::perms(0644));
    h.planetForm().mouseWheel({.notches = -1, .keys = {.ctrl = true}}, 100, 100);
    h.chooseFromMenu("mnuLockWidget");
    EXPECT_EQ(h.settingsText(), text);
    EXPECT_EQ(h.services.messageBoxes.size(), 1u) << h.lastMessage();

    // The next start reads it, and writes go through again.
    h.planetForm().keyDown(tk::Key::F5, {});
    h.pump();
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.4);
    h.planetForm().mouseWheel({.notches = -1, .keys = {.ctrl = true}}, 100, 100);
    EXPECT_EQ(h.key("gaugeSize"), "42");
    EXPECT_EQ(h.key("opacity"), "60");
    EXPECT_EQ(h.services.messageBoxes.size(), 1u) << h.lastMessage();
}

TEST(Startup, AReloadReadsHandEditsAgain) {
    Harness h;
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\ngaugeSize=40\r\n");
    ASSERT_TRUE(h.start());
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.4);
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\ngaugeSize=60\r\npreventDragging=1\r\n");
    h.planetForm().keyDown(tk::Key::F5, {});
    h.pump();
    EXPECT_DOUBLE_EQ(h.planet().Zoom(), 0.6);
    EXPECT_TRUE(h.planet().Locked());
    EXPECT_TRUE(h.services.messageBoxes.empty());
}
