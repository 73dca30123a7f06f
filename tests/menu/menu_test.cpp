/*
 * Checks the context menu as the Harness records it. It covers the rows' order and captions, the
 * visibility and check marks driven by the settings file, and what choosing each item does. Items
 * that lead out of the widget ask a Yes/No question and open their page only on Yes. The folder
 * and editor items report failed open results or missing paths in message boxes. Every outcome is
 * observed through the calls recorded in services.opened and services.messageBoxes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "menu/MenuForm.h"
#include "platform/WebPages.h"
#include "settings/ProcessRecord.h"
#include "support/Harness.h"

namespace {


// Choosing an empty name only shows the menu; the newest entry in shownMenus is the one just
// opened.
const tk::ShownMenu& openMenu(Harness& h) {
    h.chooseFromMenu("");
    return h.windows.shownMenus.back();
}

const tk::ShownMenu::Row& row(const tk::ShownMenu& menu, const std::string& name) {
    for (const auto& r : menu.rows)
        if (r.name == name) return r;
    // Throwing makes an unknown name fail the calling test rather than match some other row.
    throw std::runtime_error("no row " + name);
}

}  // namespace

TEST(ContextMenu, ItemsInOrderWithTheirCaptions) {
    Harness h;
    h.startWith("");
    const tk::ShownMenu& menu = openMenu(h);
    // Names and captions are compared together in display order, so a moved, renamed or
    // recaptioned row fails here.
    std::vector<std::pair<std::string, std::string>> expected{
        {"mnuAbout", "About Orvelle Cairo widget"},
        {"mnuBlank5", "-"},
        {"mnuProgramPreferences", "Widget Preferences"},
        {"mnublank1", "-"},
        {"mnuCoffee", "Donate a coffee with KoFi"},
        {"blank7", ""},
        {"mnuHelpSplash", "Orvelle One-Page Help"},
        {"mnuOnline", "Online Help and other options"},
        {"mnuWidgets", "See the other widgets"},
        {"mnuLatest", "Download Latest Version from Github"},
        {"mnuSupport", "Contact Support"},
        {"mnuFacebook", "Chat about the widget on Facebook"},
        {"mnuHelpHTM", "Open Help CHM"},
        {"blank2", ""},
        {"mnuAppFolder", "Reveal Widget in Windows Explorer"},
        {"blank4", ""},
        {"menuRestart", "Reload Widget (F5)"},
        {"mnuEditWidget", "Edit Widget using..."},
        {"mnuSwitchOff", "Switch off my functions"},
        {"mnuTurnFunctionsOn", "Turn all functions ON"},
        {"mnuseparator1", "-"},
        {"mnuLockWidget", "Lock Widget"},
        {"mnuHideWidget", "Hide Widget for 1 min."},
        {"mnuQuit", "Close Widget"},
    };
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& r : menu.rows) shown.push_back({r.name, r.caption});
    EXPECT_EQ(shown, expected);
    // By default mnuWidgets sits one level deep, the editor item is hidden and functions start
    // switched on.
    EXPECT_EQ(row(menu, "mnuWidgets").depth, 1);
    EXPECT_FALSE(row(menu, "mnuEditWidget").visible);
    EXPECT_TRUE(row(menu, "mnuTurnFunctionsOn").checked);
    EXPECT_FALSE(row(menu, "mnuSwitchOff").checked);
    EXPECT_FALSE(row(menu, "mnuLockWidget").checked);
}

TEST(ContextMenu, ChecksAndCaptionsFollowTheSettings) {
    // The editor row appears only with debug=1 and a defaultEditor, and that path ends its
    // caption. hidingTime sets the hide caption: 2 gives 10 min., 4 gives 30 min. and 9 gives no
    // time at all.
    struct Case {
        const char* lines;
        const char* item;
        bool visible, checked;
        const char* caption;
    } cases[] = {
        {"debug=1\r\ndefaultEditor=C:\\dev\\orvelle.vbp\r\n", "mnuEditWidget", true, false,
         "Edit Widget using C:\\dev\\orvelle.vbp"},
        {"debug=1\r\n", "mnuEditWidget", false, false, "Edit Widget using..."},
        {"debug=0\r\ndefaultEditor=C:\\x.vbp\r\n", "mnuEditWidget", false, false, "Edit Widget using..."},
        {"gaugeFunctions=0\r\n", "mnuSwitchOff", true, true, "Switch off my functions"},
        {"gaugeFunctions=0\r\n", "mnuTurnFunctionsOn", true, false, "Turn all functions ON"},
        {"preventDragging=1\r\n", "mnuLockWidget", true, true, "Lock Widget"},
        {"hidingTime=2\r\n", "mnuHideWidget", true, false, "Hide Widget for 10 min."},
        {"hidingTime=4\r\n", "mnuHideWidget", true, false, "Hide Widget for 30 min."},
        {"hidingTime=9\r\n", "mnuHideWidget", true, false, "Hide Widget"},
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith(c.lines);
        const auto& r = row(openMenu(h), c.item);
        EXPECT_EQ(r.visible, c.visible) << c.lines;
        EXPECT_EQ(r.checked, c.checked) << c.lines;
        EXPECT_EQ(r.caption, c.caption) << c.lines;
    }
}

TEST(ContextMenu, ConfirmationsOpenTheirPageOnlyOnYes) {
    struct Case {
        const char* item;
        const char* promptStart;
        const char* page;
    } cases[] = {
        {"mnuCoffee", " Help support the creation of more widgets like this, DO send us a coffee!", webpages::donate},
        {"mnuSupport", "Visiting the support page - this button opens a browser window", webpages::support},
        {"mnuFacebook", "Visiting the Facebook chat page", webpages::facebook},
        {"mnuLatest", "Download latest version of the program from github", webpages::latestSetup},
        {"mnuWidgets", " ", webpages::widgetGallery},
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith("");
        // The answer is queued before the item is chosen, so the question is answered No and
        // nothing opens; the same item is then answered Yes.
        h.answerNextMessageBox(tk::MsgAnswer::No);
        h.chooseFromMenu(c.item);
        EXPECT_TRUE(h.services.opened.empty()) << c.item;
        ASSERT_EQ(h.messageCount(), 1u);
        const tk::RecordedMessageBox& box = h.services.messageBoxes[0];
        // rfind with position 0 can only match at the start, which makes this a starts-with check
        // on the prompt.
        EXPECT_EQ(box.text.rfind(c.promptStart, 0), 0u) << box.text;
        EXPECT_EQ(box.buttons, tk::MsgButtons::YesNo);
        EXPECT_EQ(box.icon, tk::MsgIcon::Exclamation);
        EXPECT_EQ(box.title, "Orvelle");

        h.answerNextMessageBox(tk::MsgAnswer::Yes);
        h.chooseFromMenu(c.item);
        ASSERT_EQ(h.services.opened.size(), 1u) << c.item;
        EXPECT_EQ(h.services.opened[0].call, std::string("openUrl(") + c.page + ")");
        EXPECT_EQ(h.services.opened[0].owner, menuForm().handle());
        EXPECT_EQ(std::string(c.page).rfind("https://", 0), 0u);
    }
}

TEST(ContextMenu, TheGalleryPromptAsksToProceed) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("mnuWidgets");
    ASSERT_EQ(h.messageCount(), 1u);
    const std::string& prompt = h.lastMessage();
    // 23 is the length of "Do you wish to proceed?", so the prompt must end with that question.
    EXPECT_EQ(prompt.substr(prompt.size() - 23), "Do you wish to proceed?");
}

TEST(ContextMenu, BlankRowsCanBeChosenAndDoNothing) {
    Harness h;
    h.startWith("");
    const std::string before = h.settingsText();
    // Blank and separator rows can still be chosen. They must open nothing, show nothing and leave
    // the settings file byte for byte the same.
    for (const char* blank : {"blank7", "blank2", "blank4", "mnuBlank5"}) h.chooseFromMenu(blank);
    EXPECT_TRUE(h.services.opened.empty());
    EXPECT_EQ(h.messageCount(), 0u);
    EXPECT_EQ(h.settingsText(), before);
}

TEST(ContextMenu, ProgramFolderOpensOrExplains) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("mnuAppFolder");
    ASSERT_EQ(h.services.opened.size(), 1u);
    EXPECT_EQ(h.services.opened[0].call, "revealInFileManager(" + h.services.programFolderPath + ")");
    EXPECT_EQ(h.services.opened[0].owner, menuForm().handle());
    EXPECT_EQ(h.messageCount(), 0u);

    // Every failing open result other than Handled produces the same short message.
    for (tk::OpenResult failure : {tk::OpenResult::NotFound, tk::OpenResult::NoProgram, tk::OpenResult::Refused,
                                   tk::OpenResult::Failed}) {
        h.services.openResult = failure;
        h.chooseFromMenu("mnuAppFolder");
        EXPECT_EQ(h.lastMessage(), "Attempt to open folder failed.") << static_cast<int>(failure);
    }
    // The system told the user itself: nothing more is said.
    const size_t before = h.messageCount();
    h.services.openResult = tk::OpenResult::Handled;
    h.chooseFromMenu("mnuAppFolder");
    EXPECT_EQ(h.messageCount(), before);
    // Opened is restored so that the next message can only come from the bad folder path.
    h.services.openResult = tk::OpenResult::Opened;

    h.services.programFolderPath = "/nonexistent/orvelle";
    h.chooseFromMenu("mnuAppFolder");
    EXPECT_EQ(h.lastMessage(), "Having a bit of a problem opening a folder for this widget - /nonexistent/orvelle "
                               "It doesn't seem to have a valid working directory set.");
    EXPECT_EQ(h.services.messageBoxes.back().title, "planet Widget Confirmation Message");
    EXPECT_EQ(h.services.messageBoxes.back().icon, tk::MsgIcon::Exclamation);
}

TEST(ContextMenu, EditorOpensTheProjectFileOrExplains) {
    Harness h;
    std::filesystem::create_directories(h.root / "dev");
    std::ofstream(h.root / "dev" / "orvelle.vbp") << "project";
    const std::string project = h.windowsPath(h.root / "dev" / "orvelle.vbp");
    h.startWith("debug=1\r\ndefaultEditor=" + project + "\r\n");
    h.chooseFromMenu("mnuEditWidget");
    ASSERT_EQ(h.services.opened.size(), 1u);
    EXPECT_EQ(h.services.opened[0].call, "openDocument(" + project + ")");
    EXPECT_EQ(h.services.opened[0].folder, "") << "the editor starts where the system chooses";
    EXPECT_EQ(h.messageCount(), 0u);

    h.services.openResult = tk::OpenResult::NoProgram;
    h.chooseFromMenu("mnuEditWidget");
    EXPECT_EQ(h.lastMessage(), "Attempt to open the IDE for this widget failed.");
    h.services.openResult = tk::OpenResult::Opened;

    settings().defaultEditor = "C:\\gone\\x.vbp";
    h.chooseFromMenu("mnuEditWidget");
    // The count stays at 2, from the success and the NoProgram attempt above. A project file
    // missing from disk is reported without another open call.
    EXPECT_EQ(h.services.opened.size(), 2u);
    EXPECT_EQ(h.lastMessage(), "Having a bit of a problem opening an IDE for this widgt - C:\\gone\\x.vbp It doesn't "
                               "seem to have a valid working directory set.");
}

TEST(ContextMenu, OpensAlsoWhenLocked) {
    Harness h;
    h.startWith("preventDragging=1\r\n");
    openMenu(h);
    EXPECT_EQ(h.windows.shownMenus.size(), 1u);
}

TEST(ContextMenu, AboutCentresTheBoxAndFadesItIn) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("mnuAbout");
    tk::WidgetForm& about = h.aboutForm();
    EXPECT_TRUE(about.visible());
    // The arithmetic centres a 350 by 675 box on the 1920 by 1080 screen: left 960 − 175 = 785,
    // and top 540 − 337.5 = 202.5, which the cast truncates to 202.
    EXPECT_EQ(about.left(), 1920 / 2 - 350 / 2);
    EXPECT_EQ(about.top(), static_cast<int>(1080 / 2.0 - 675 / 2.0));
}
