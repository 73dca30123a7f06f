/*
 * Builds a throwaway copy of the program's surroundings for one test and runs the real start-up on
 * the headless backend. The constructor makes a unique temporary root with a roaming folder under
 * it and points the services' AppData folder, program folder and environment at them. Tests then
 * write settings.ini, call start or startWith, and move time with advance. pump paints and frees
 * retired objects after each step. The destructor unloads forms, resets shared program state and
 * deletes the root, so the next test in the process starts clean.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lifecycle/Main.h"
#include "lifecycle/Shutdown.h"
#include "settings/ProcessRecord.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/ImageList.h"
#include "toolkit/Retired.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace fs = std::filesystem;

Harness::Harness() {
    char pattern[] = "/tmp/orvelle-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in the local buffer with a unique name, so root copies it before
    // the buffer goes out of scope.
    root = ::mkdtemp(pattern);
    appData = root / "Users" / "tester" / "AppData" / "Roaming";
    fs::create_directories(appData);
    services.folders[tk::Folder::AppData] = appData.string();
    services.programFolderPath = std::string(ORVELLE_SOURCE_DIR) + "/assets";
    services.environment["USERPROFILE"] = (root / "Users" / "tester").string();
    services.environment["SYSTEMROOT"] = "C:\\Windows";
}

Harness::~Harness() {
    // Leave nothing behind for the next test in this process.
    try {
        // Unloading can end the process, which arrives as ProcessEnded; catching it lets the rest
        // of the cleanup still run.
        unloadAllForms(false);
    } catch (const tk::ProcessEnded&) {
    }
    // Called after the unload so the forms it just retired are freed before the shared records are
    // reset.
    tk::releaseRetired();
    state() = ProcessRecord{};
    objects().planetWidget = nullptr;
    objects().aboutWidget = nullptr;
    tk::imageList().clear();
    std::error_code ignored;
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    fs::remove_all(root, ignored);
}

std::string Harness::windowsPath(const fs::path& path) const {
    std::string text = path.string();
    for (char& c : text)
        if (c == '/') c = '\\';
    return text;
}

void Harness::writeSettings(const std::string& text) {
    fs::create_directories(settingsFolder());
    std::ofstream(settingsPath(), std::ios::binary) << text;
}

std::string Harness::settingsText() const {
    std::ifstream in(settingsPath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Harness::key(const std::string& name) const {
    return fGetINISetting("Software\\Orvelle", name, settingsPath().string());
}

bool Harness::start(const std::string& arguments) {
    services.arguments = arguments;
    try {
        Main();
    } catch (const tk::ProcessEnded&) {
        // When Main ends the process, nothing is pumped, since the program is gone.
        return false;
    }
    pump();
    return true;
}

void Harness::startWith(const std::string& lines) {
    // firstTimeRun=false makes the start skip first-run handling; the caller's lines follow the
    // header's CRLF endings.
    writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\n" + lines);
    ASSERT_TRUE(start());
}

void Harness::pump() {
    windows.processPaints();
    tk::releaseRetired();
}

void Harness::advance(long long ms) {
    // Step in small slices so paints happen between ticks, as a message loop would.
    while (ms > 0) {
        // Slices are at most 20 ms: advance(45) steps 20, 20 and 5, pumping after each.
        long long slice = ms < 20 ? ms : 20;
        services.advance(slice);
        pump();
        ms -= slice;
    }
}

cwPlanet& Harness::planet() {
    EXPECT_NE(objects().planetWidget, nullptr);
    return *objects().planetWidget;
}

tk::WidgetForm& Harness::planetForm() { return *objects().widgetHost.planetForm; }
tk::WidgetForm& Harness::aboutForm() { return *objects().widgetHost.aboutForm; }

void Harness::chooseFromMenu(const std::string& itemName) {
    // The choice is queued before the right-click so it is waiting when the menu opens.
    windows.scriptedMenuChoices.push_back(itemName);
    try {
        planetForm().mouseDown(tk::MouseButton::Right, {}, 300, 300);
    } catch (const tk::ProcessEnded&) {
        // "Close Widget": the process would be gone now.
    }
    pump();
}
