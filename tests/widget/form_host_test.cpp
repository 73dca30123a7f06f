/*
 * Tests for the planet's host form, driven through a Harness that starts the program with settings
 * text and records the files it replaces and the programs it opens. Dragging must move the window
 * by the pointer's travel and store the new place in one write. Double-clicking must run the
 * configured command, split into program and parameters, or, with Shift held, open the configured
 * file. Each test reads back the form's position, the stored keys or the recorded open calls.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "support/Harness.h"
#include "widget/cfMain.h"
#include "widget/cwPlanet.h"

namespace {

// Every test starts with the window at 100, 200, so each drag has a known start. The given lines
// are appended after these two.
void startWith(Harness& h, const std::string& lines) {
    h.startWith("maximiseFormX= 100\r\nmaximiseFormY= 200\r\n" + lines);
}

// The expected move is the pointer's travel, to minus from: for example, 50, 60 to 80, 100 moves
// the window by 30, 40.
void drag(Harness& h, double fromX, double fromY, double toX, double toY) {
    tk::WidgetForm& form = h.planetForm();
    form.mouseMove({}, {}, fromX, fromY);
    form.mouseDown(tk::MouseButton::Left, {}, fromX, fromY);
    // The window follows, so the pointer stays at the same place inside it.
    form.mouseMove({.left = true}, {}, toX, toY);
    form.mouseUp(tk::MouseButton::Left, {}, fromX, fromY);
}

}  // namespace

TEST(Dragging, MovesTheWindowAndStoresItsPlaceInOneWriteWithALeadingBlank) {
    Harness h;
    startWith(h, "");
    EXPECT_EQ(h.planetForm().left(), 100);
    // Writes are counted from here, so any made while starting are left out.
    const size_t writesBefore = h.services.replacedFiles.size();
    drag(h, 50, 60, 80, 100);
    // Two writes would leave, between them, a file with the new left edge and the old top.
    EXPECT_EQ(h.services.replacedFiles.size() - writesBefore, 1u);
    // 100 + (80 - 50) = 130 and 200 + (100 - 60) = 240.
    EXPECT_EQ(h.planetForm().left(), 130);
    EXPECT_EQ(h.planetForm().top(), 240);
    // A positive value keeps a blank after the equals sign. The next test shows a minus taking
    // that place.
    EXPECT_NE(h.settingsText().find("maximiseFormX= 130\r\n"), std::string::npos) << h.settingsText();
    EXPECT_NE(h.settingsText().find("maximiseFormY= 240\r\n"), std::string::npos);
}

TEST(Dragging, ANegativePlaceIsStoredWithItsMinus) {
    Harness h;
    startWith(h, "");
    // 100 + (-150 - 50) = -100.
    drag(h, 50, 60, -150, 60);
    EXPECT_NE(h.settingsText().find("maximiseFormX=-100\r\n"), std::string::npos) << h.settingsText();
}

TEST(Dragging, LockedOrIgnoringTheMouseNeitherMovesNorStores) {
    // Either setting alone must block both the move and the write. Each setting gets a fresh
    // Harness, so the two cases share nothing.
    for (const char* line : {"preventDragging=1\r\n", "ignoreMouse=1\r\n"}) {
        Harness h;
        startWith(h, line);
        drag(h, 50, 60, 80, 100);
        EXPECT_EQ(h.planetForm().left(), 100) << line;
        // The stored value is compared without its leading blank, so key() gives "100" here.
        EXPECT_EQ(h.key("maximiseFormX"), "100") << line;
    }
}

// Only the lower-case %userprofile% is replaced. The later %USERPROFILE% reaches the parameters
// unchanged. The call must also be elevated, run from the program folder and be owned by the
// form's window.
TEST(DoubleClick, RunsTheCommandElevatedWithItsArgumentsApart) {
    Harness h;
    startWith(h, "dblClickCommand=notepad.exe %userprofile%\\notes.txt %USERPROFILE%\r\n");
    h.planetForm().dblClick();
    ASSERT_EQ(h.services.opened.size(), 1u);
    const tk::RecordedOpen& call = h.services.opened[0];
    EXPECT_EQ(call.call, "runCommandLine(notepad.exe)");
    EXPECT_TRUE(call.elevated);
    EXPECT_EQ(call.parameters, h.services.environment["USERPROFILE"] + "\\notes.txt %USERPROFILE%");
    EXPECT_EQ(call.folder, h.services.programFolderPath);
    EXPECT_EQ(call.owner, h.planetForm().handle());
}

TEST(DoubleClick, SplitsTheCommandLine) {
    struct Case {
        const char* command;
        const char* program;
        const char* parameters;
    } cases[] = {
        {"calc.exe", "calc.exe", ""},
        {"  calc.exe  ", "calc.exe", ""},
        {"\"C:\\Program Files\\App\\app.exe\" --open \"a b.txt\"", "C:\\Program Files\\App\\app.exe", "--open \"a b.txt\""},
        {"%systemroot%\\notepad.exe x", "%systemroot%\\notepad.exe", "x"},
        {"\"unterminated", "unterminated", ""},
    };
    // Blanks around the command are dropped. A quoted program loses its quotes, while quotes in
    // the parameters stay. splitCommandLine itself replaces no %name%. An unterminated quote makes
    // the rest the program.
    for (const Case& c : cases) {
        CommandLineParts parts = splitCommandLine(c.command);
        EXPECT_EQ(parts.program, c.program) << c.command;
        EXPECT_EQ(parts.parameters, c.parameters) << c.command;
    }
}

// Because the path names a real file, its blanks do not split it, and the parameters stay empty.
TEST(DoubleClick, AnUnquotedPathWithBlanksThatNamesAFileStaysWhole) {
    Harness h;
    std::filesystem::create_directories(h.root / "My Tools");
    std::ofstream(h.root / "My Tools" / "run me.cmd") << "@echo off";
    const std::string path = h.windowsPath(h.root / "My Tools" / "run me.cmd");
    startWith(h, "dblClickCommand=" + path + "\r\n");
    h.planetForm().dblClick();
    ASSERT_EQ(h.services.opened.size(), 1u);
    EXPECT_EQ(h.services.opened[0].call, "runCommandLine(" + path + ")");
    EXPECT_EQ(h.services.opened[0].parameters, "");
}

// The replacement must not let the blank inside the profile folder split the program. The program
// ends at clock.exe, and the second path is the whole of the parameters.
TEST(DoubleClick, AProfileFolderWithBlanksStaysOneToken) {
    Harness h;
    h.services.environment["USERPROFILE"] = "C:\\Users\\Ann Lee";
    startWith(h, "dblClickCommand=%userprofile%\\tools\\clock.exe %userprofile%\\alarm.txt\r\n");
    h.planetForm().dblClick();
    ASSERT_EQ(h.services.opened.size(), 1u);
    EXPECT_EQ(h.services.opened[0].call, "runCommandLine(C:\\Users\\Ann Lee\\tools\\clock.exe)");
    EXPECT_EQ(h.services.opened[0].parameters, "C:\\Users\\Ann Lee\\alarm.txt");
}

// Here the harness gives C:\Windows as the system root.
TEST(DoubleClick, SystemRootIsReplacedToo) {
    Harness h;
    startWith(h, "dblClickCommand=%systemroot%\\system32\\calc.exe\r\n");
    h.planetForm().dblClick();
    ASSERT_EQ(h.services.opened.size(), 1u);
    EXPECT_EQ(h.services.opened[0].call, "runCommandLine(C:\\Windows\\system32\\calc.exe)");
}

// A command of blanks only opens nothing at all. A held Shift does not fall back to openFile
// either.
TEST(DoubleClick, ABlankCommandDoesNothing) {
    Harness h;
    startWith(h, "dblClickCommand=   \r\nopenFile=C:\\notes.txt\r\n");
    h.planetForm().keyDown(tk::Key::Shift, {.shift = true});
    h.planetForm().dblClick({.shift = true});
    EXPECT_TRUE(h.services.opened.empty());
}

TEST(DoubleClick, OnlyAHeldShiftOpensTheFile) {
    // Keys pressed on the planet window before the double-click (a Shift left
    // down here was let go over another window), the keys the double-click
    // itself reports held, and whether a Ctrl + wheel turn came first.
    struct Case {
        const char* name;
        std::vector<tk::Key> keysDown;
        tk::Modifiers held;
        bool wheel;
        bool opensFile;
    } cases[] = {
        {"nothing held", {}, {}, false, false},
        {"after a Ctrl + wheel resize", {tk::Key::Control}, {}, true, false},
        {"Ctrl held", {tk::Key::Control}, {.ctrl = true}, true, false},
        {"Alt held", {tk::Key::Alt}, {.alt = true}, false, false},
        {"Ctrl+A", {tk::Key::Control, tk::Key::A}, {}, false, false},
        {"Shift held", {tk::Key::Shift}, {.shift = true}, false, true},
        {"Shift held with Ctrl", {tk::Key::Control, tk::Key::Shift}, {.shift = true, .ctrl = true}, true, true},
        {"Shift held, the planet never saw it go down", {}, {.shift = true}, false, true},
        {"Shift let go over another window", {tk::Key::Shift}, {}, false, false},
    };
    for (const Case& c : cases) {
        Harness h;
        // openFile keeps %userprofile% as written, as the expected openDocument call shows.
        // gaugeSize=50 lets the wheel case show that a resize really happened.
        startWith(h, "dblClickCommand=calc.exe\r\nopenFile=C:\\notes %userprofile%.txt\r\ngaugeSize=50\r\n");
        for (tk::Key key : c.keysDown)
            h.planetForm().keyDown(key, {.shift = key == tk::Key::Shift, .ctrl = key == tk::Key::Control});
        // The assert proves the Ctrl + wheel turn was taken before the double-click, so a Ctrl
        // left down by it must not change what the double-click does.
        if (c.wheel) {
            h.planetForm().mouseWheel({.notches = 1, .keys = {.ctrl = true}}, 300, 300);
            ASSERT_NE(h.key("gaugeSize"), "50") << c.name << ": the wheel resized the planet";
        }
        // The table shows that the held modifiers passed here decide the outcome. Shift held opens
        // the file even when no key-down was seen. A key-down of Shift without Shift held runs the
        // command.
        h.planetForm().dblClick(c.held);
        ASSERT_EQ(h.services.opened.size(), 1u) << c.name;
        EXPECT_EQ(h.services.opened[0].call, c.opensFile ? "openDocument(C:\\notes %userprofile%.txt)"
                                                         : "runCommandLine(calc.exe)")
            << c.name;
        // Both kinds of call run from the program folder.
        EXPECT_EQ(h.services.opened[0].folder, h.services.programFolderPath) << c.name;
    }
}

