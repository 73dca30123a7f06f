// The About tab's version, text, buttons and scroll-bar cover, and the
// Development tab's link to the source.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Version.h"
#include "menu/MenuForm.h"
#include "platform/FileHelpers.h"
#include "platform/WebPages.h"
#include "prefs/PrefsDriver.h"
#include "toolkit/Text.h"

namespace fs = std::filesystem;

namespace {

// Both programFolderWithAbout and the tests that read back the text use this path, so the two
// always agree on where the about file lives.
fs::path aboutFile(Harness& h) { return h.root / "program" / "Resources" / "txt" / "about.txt"; }

// The repository's own program folder, with the about file as given (or none).
void programFolderWithAbout(Harness& h, const std::optional<std::string>& contents) {
    // Only the images are copied from the source tree, so the txt folder, and with it the about
    // file, exists only when contents are given; std::nullopt leaves the window with its designed
    // text.
    const fs::path program = h.root / "program";
    fs::create_directories(program / "Resources");
    fs::copy(fs::path(ORVELLE_SOURCE_DIR) / "assets" / "Resources" / "images", program / "Resources" / "images",
             fs::copy_options::recursive);
    if (contents) {
        fs::create_directories(aboutFile(h).parent_path());
        std::ofstream(aboutFile(h), std::ios::binary) << *contents;
    }
    // Pointing the services at the folder comes last, after every file is written, and before the
    // harness starts.
    h.services.programFolderPath = program.string();
}

}  // namespace

TEST(PrefsAbout, TheAboutFileReplacesTheDesignedTextOnlyWhenItExists) {
    // A first run without the file captures the designed text, which becomes the expected text of
    // the std::nullopt case below.
    std::string designed;
    {
        Harness h;
        programFolderWithAbout(h, std::nullopt);
        h.startWith("");
        designed = openPrefs(h).text("txtAboutText").text();
        EXPECT_FALSE(designed.empty());
        EXPECT_EQ(h.messageCount(), 0u);
    }
    struct Case {
        std::optional<std::string> file;
        std::string shown;
    };
    // An empty file still replaces the designed text, giving "". CRLF endings arrive as LF, and a
    // lone byte E9 arrives as the two UTF-8 bytes C3 A9. Text already ending lines with LF alone
    // is left unchanged.
    const Case cases[] = {
        {std::nullopt, designed},
        {"", ""},
        {"One\r\n\r\nTwo, with a \xE9.\r\n", "One\n\nTwo, with a \xC3\xA9.\n"},
        {"Lines ended\nby LF alone\n", "Lines ended\nby LF alone\n"},
    };
    for (const Case& c : cases) {
        Harness h;
        programFolderWithAbout(h, c.file);
        h.startWith("");
        EXPECT_EQ(openPrefs(h).text("txtAboutText").text(), c.shown);
        // No case may raise a message box, whether the file is missing, empty or not UTF-8.
        EXPECT_EQ(h.messageCount(), 0u);
    }
}

TEST(PrefsAbout, LoadFileToTBAppendsOnlyWhenAsked) {
    Harness h;
    programFolderWithAbout(h, "more");
    h.startWith("");
    tk::TextBox& box = openPrefs(h).text("txtAboutText");
    // The path is built with backslashes and a lowercase "resources", unlike the folder aboutFile
    // creates.
    const std::string path = h.services.programFolderPath + "\\resources\\txt\\about.txt";
    box.setText("start ");
    // With true the file's text follows what the box already held, so "start " plus "more" gives
    // "start more". With false it replaces it, and a missing file leaves the box as it was.
    LoadFileToTB(box, path, true);
    EXPECT_EQ(box.text(), "start more");
    LoadFileToTB(box, path, false);
    EXPECT_EQ(box.text(), "more");
    LoadFileToTB(box, path + ".missing", false);
    EXPECT_EQ(box.text(), "more");
}

TEST(PrefsAbout, TheShippedAboutFileIsLoaded) {
    Harness h;
    h.startWith("");
    // No program folder is set here, so the text must match the about file the source tree ships,
    // with its CRLF endings turned into LF.
    std::ifstream in(fs::path(ORVELLE_SOURCE_DIR) / "assets" / "Resources" / "txt" / "about.txt", std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    ASSERT_FALSE(shipped.str().empty());
    EXPECT_EQ(openPrefs(h).text("txtAboutText").text(), tk::replaceAll(shipped.str(), "\r\n", "\n"));
}

// The version reads as one, "1.0.0", as the executable's version resource
// carries it, from one label.
TEST(PrefsAbout, TheVersionReadsAsOne) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    EXPECT_EQ(p.label("lblVersionNumbers").caption(), ORVELLE_VERSION_TEXT);
    EXPECT_TRUE(p.label("lblVersionNumbers").visible());
}

TEST(PrefsLinks, EachAsksAndOpensItsPageOnlyOnYes) {
    struct Case {
        const char* control;
        const char* page;
        // True expects the preferences window's handle as the owner of the open call, false the
        // menu form's.
        bool ownedByWindow;  // else by the widget menu, whose command it runs
        const char* prompt;  // its start
    };
    // Each prompt is matched only as a start (see rfind below), so its text need only open the
    // real message.
    const Case cases[] = {
        {"lblGitHub", webpages::sourceRepository, true,
         "This option opens a browser window and take you straight to Github. Proceed?"},
        {"btnUpdate", webpages::latestSetup, false, "Download latest version"},
        {"btnFacebook", webpages::facebook, false, "Visiting the Facebook chat page"},
        {"btnDonate", webpages::donate, false, " Help support the creation"},
    };
    for (const Case& c : cases) {
        for (tk::MsgAnswer answer : {tk::MsgAnswer::No, tk::MsgAnswer::Yes}) {
            Harness h;
            h.startWith("");
            planetPrefs& p = openPrefs(h);
            // The answer is queued before the click, so the message box the click raises takes it.
            h.answerNextMessageBox(answer);
            tk::Control& control = p.get<tk::Control>(c.control);
            // Labels act on a double click, buttons on a single click.
            if (control.kind() == tk::ControlKind::Label)
                control.userDblClick();
            else
                control.userClick();
            // Pumping lets any work the click posted run before the recorded boxes are counted.
            h.pump();
            ASSERT_EQ(h.messageCount(), 1u) << c.control;
            const tk::RecordedMessageBox& box = h.services.messageBoxes[0];
            // rfind with position 0 returns 0 only when the text begins with the prompt.
            EXPECT_EQ(box.text.rfind(c.prompt, 0), 0u) << box.text;
            EXPECT_EQ(box.buttons, tk::MsgButtons::YesNo);
            EXPECT_EQ(box.icon, tk::MsgIcon::Exclamation);
            EXPECT_EQ(box.title, "Orvelle");
            if (answer == tk::MsgAnswer::No) {
                EXPECT_TRUE(h.services.opened.empty()) << c.control;
                continue;
            }
            ASSERT_EQ(h.services.opened.size(), 1u) << c.control;
            const tk::RecordedOpen& call = h.services.opened[0];
            EXPECT_EQ(call.call, std::string("openUrl(") + c.page + ")");
            EXPECT_EQ(call.owner, c.ownedByWindow ? p.handle() : menuForm().handle()) << c.control;
        }
    }
}

TEST(PrefsLinks, TheSourceLinkLightsUpUnderThePointer) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    clickTab(h, "development");
    tk::Label& link = p.label("lblGitHub");
    EXPECT_EQ(link.tooltipText(), "Double Click to visit github");
    EXPECT_NE(link.foreColour(), tk::systemColour(tk::SystemColour::Highlight)) << "not lit before the pointer comes";
    // Moving over the link lights it. Moving over an unrelated control afterwards leaves it lit,
    // and only moving over one of the two frames around it restores ButtonText.
    link.userMouseMove({}, {}, 100, 100);
    EXPECT_EQ(link.foreColour(), tk::systemColour(tk::SystemColour::Highlight));
    p.label("lblDefaultEditor").userMouseMove({}, {}, 10, 10);
    EXPECT_EQ(link.foreColour(), tk::systemColour(tk::SystemColour::Highlight)) << "another control is not the panel";
    for (const char* around : {"fraDevelopmentInner", "fraDevelopment"}) {
        // The link is lit again before each frame, so each frame is shown to clear the highlight
        // on its own.
        link.userMouseMove({}, {}, 100, 100);
        p.frame(around).userMouseMove({}, {}, 10, 10);
        EXPECT_EQ(link.foreColour(), tk::systemColour(tk::SystemColour::ButtonText)) << around;
    }
}

TEST(PrefsAbout, TheScrollBarShowsOnlyWhileThePointerIsOverTheText) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    clickTab(h, "about");
    tk::Frame& cover = p.frame("fraScrollbarCover");
    EXPECT_TRUE(cover.visible()) << "covered at first";
    struct Step {
        std::function<void()> move;
        bool covered;
        const char* what;
    };
    // The steps run in order, and each one's expectation follows from the one before it. The
    // button step expects the cover still gone only because the step before removed it.
    const Step steps[] = {
        {[&] { p.text("txtAboutText").userMouseMove({}, {}, 50, 50); }, false, "over the text"},
        {[&] { p.frame("fraAboutInner").userMouseMove({}, {}, 50, 50); }, true, "over the panel around it"},
        {[&] { cover.userMouseMove({}, {}, 50, 50); }, false, "over the cover"},
        {[&] { p.frame("fraAbout").userMouseMove({}, {}, 5, 5); }, true, "over the About frame"},
        {[&] { p.text("txtAboutText").userMouseMove({}, {}, 50, 50); }, false, "over the text again"},
        {[&] { p.button("btnDonate").userMouseMove({}, {}, 5, 5); }, false, "a button changes nothing"},
        {[&] { p.userMouseMove({}, {}, 5, 5); }, true, "over the window"},
    };
    for (const Step& step : steps) {
        step.move();
        EXPECT_EQ(cover.visible(), step.covered) << step.what;
    }
}

TEST(PrefsAbout, ARightClickOnTheTextOpensTheWindowsMenu) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    clickTab(h, "about");
    tk::TextBox& text = p.text("txtAboutText");
    // Menus are counted from here, since opening the window may already have shown some.
    const size_t menus = h.windows.shownMenus.size();
    text.userMouseDown(tk::MouseButton::Left, {}, 50, 50);
    EXPECT_EQ(h.windows.shownMenus.size(), menus) << "a left click only";
    const int enabledChanges = h.windows.formCounts.controlChanges[tk::Aspect::Enabled];
    // The choice is scripted before the right click, so the popup that click shows returns
    // "mnuSupport".
    h.windows.scriptedMenuChoices.push_back("mnuSupport");
    text.userMouseDown(tk::MouseButton::Right, {}, 50, 50);
    ASSERT_EQ(h.windows.shownMenus.size(), menus + 1);
    const auto& rows = h.windows.shownMenus.back().rows;
    EXPECT_EQ(rows.back().name, "mnuClosePreferences") << "the window's own menu";
    EXPECT_TRUE(text.enabled());
    // The box is disabled and then enabled again, so the Enabled count rises by exactly two and
    // the box ends enabled.
    EXPECT_EQ(h.windows.formCounts.controlChanges[tk::Aspect::Enabled], enabledChanges + 2)
        << "disabled and enabled again, which closes the box's own edit menu";
    ASSERT_EQ(h.messageCount(), 1u) << "the chosen item runs";
    // The chosen item runs at once, and its support prompt is the only message box.
    EXPECT_EQ(h.lastMessage().rfind("Visiting the support page", 0), 0u);
}
