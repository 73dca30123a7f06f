/*
 * Drives the help windows through the test harness. The one-page help picture is opened from the
 * menu and checked for where it is centred, how it hides and comes back, which sounds it plays,
 * and how it copes with a missing or broken picture. The help file is either handed to the shell
 * as a document or reported as missing. Each case builds its own Harness, starts from a settings
 * text and acts through menu choices and user events. It then reads back the form, the recorded
 * sounds, the opened documents and the message boxes, while useProgramFolder decides which program
 * files exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "help/HelpForm.h"
#include "menu/MenuForm.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own holding only the named files (relative paths).
void useProgramFolder(Harness& h, std::initializer_list<const char*> files) {
    // Every file gets the single byte "x", so a named file is present but never holds real
    // content, and any file not named is absent from this folder.
    const fs::path folder = h.root / "program";
    fs::create_directories(folder);
    for (const char* file : files) {
        fs::create_directories((folder / file).parent_path());
        std::ofstream(folder / file) << "x";
    }
    // The recorded sound paths and the opened help path are both checked against this path, so
    // they are looked up from here.
    h.services.programFolderPath = folder.string();
}

// A form that is loaded but hidden counts as not shown, which is how the tests tell hiding apart
// from unloading.
helpForm* shownHelp() {
    helpForm* form = helpFormSlot().ifLoaded();
    return form && form->visible() ? form : nullptr;
}

// Both name the file that is looked for.
const char* const menuMissing = "The help file - Help.chm- is missing from the help folder.";
// The two routes word the same missing file differently: the button's text carries an error-number
// prefix and a blank before the second dash, and the menu's text has neither.
const char* const buttonMissing =
    "%Err-I-ErrorNumber 11 - The help file - Help.chm - is missing from the help folder.";

}  // namespace

TEST(OnePageHelp, OpensCentredByItsOuterSizeAndClosesOnAClick) {
    struct Case {
        int screenWidth, screenHeight, frameWidth, frameHeight;
        // For 1920 x 1080 the centre is 14400, 8100, so left is 14400 - 10320 / 2 = 9240 and top
        // is 8100 - 8190 / 2 = 4005.
        int left, top;  // twips
    };
    // 1920 x 1080 pixels is 28800 x 16200 twips; the window is the picture's
    // 10200 x 7785 plus its frame.
    const Case cases[] = {
        {1920, 1080, 120, 405, 14400 - (10200 + 120) / 2, 8100 - (7785 + 405) / 2},
        {1280, 1024, 0, 0, 9600 - 10200 / 2, 7680 - 7785 / 2 - 1},  // 7785 / 2 in single precision: 3892.5
        {800, 600, 240, 600, 6000 - (10200 + 240) / 2, 4500 - (7785 + 600) / 2 - 1},
    };
    // Where the outer height is odd (7785, 8385), halving leaves .5 and the expected top is one
    // lower than integer division gives; the widths 10200, 10320 and 10440 all halve exactly.
    for (const Case& c : cases) {
        Harness h;
        h.services.screenInfo.widthPixels = c.screenWidth;
        h.services.screenInfo.heightPixels = c.screenHeight;
        // The frame adds to the picture's size, so the same picture gets a different outer size,
        // and so a different origin, in each case.
        h.windows.frameMetrics = {c.frameWidth, c.frameHeight};
        h.startWith("");
        h.chooseFromMenu("mnuHelpSplash");
        helpForm* form = shownHelp();
        ASSERT_NE(form, nullptr) << c.screenWidth;
        // The scale and the picture stay at 10200 x 7785 whatever the screen or frame, so only
        // left and top vary between cases.
        EXPECT_EQ(form->scaleWidth(), 10200);
        EXPECT_EQ(form->scaleHeight(), 7785);
        EXPECT_EQ(form->picHelp.rect(), (tk::Rect{0, 0, 10200, 7785}));
        EXPECT_EQ(form->left(), c.left) << c.screenWidth;
        EXPECT_EQ(form->top(), c.top) << c.screenWidth;

        // Moved, minimised and hidden, it comes back centred and restored.
        form->userMoved(15, 30);
        form->userStateChanged(tk::WindowState::Minimised);
        // Clicking the picture is what hides it, and the hide is checked only after the harness
        // pumps.
        form->picHelp.userClick();
        h.pump();
        EXPECT_EQ(shownHelp(), nullptr);
        EXPECT_TRUE(helpFormSlot().loaded()) << "hidden, not unloaded";
        // Choosing the menu again shows the very same form object; no new one is made.
        h.chooseFromMenu("mnuHelpSplash");
        ASSERT_EQ(shownHelp(), form);
        EXPECT_EQ(form->left(), c.left);
        EXPECT_EQ(form->top(), c.top);
        EXPECT_EQ(form->windowState(), tk::WindowState::Normal);
    }
}

TEST(OnePageHelp, TheCloseBoxHidesItAsAClickDoes) {
    Harness h;
    h.startWith("enableSounds=1\r\n");
    h.chooseFromMenu("mnuHelpSplash");
    helpForm* form = shownHelp();
    ASSERT_NE(form, nullptr);
    form->userClose();
    h.pump();
    EXPECT_EQ(shownHelp(), nullptr);
    EXPECT_TRUE(form->loaded());
    // With sounds enabled, one sound is recorded on opening and one on closing, and the closing
    // one is ting.wav whether the window closes through the close box or a click.
    ASSERT_EQ(h.services.sounds.size(), 2u);
    EXPECT_NE(h.services.sounds[1].find("ting.wav"), std::string::npos);
}

TEST(OnePageHelp, SoundsOnlyWhenEnabledAndPresent) {
    struct Case {
        const char* enableSounds;
        std::initializer_list<const char*> files;
        std::vector<std::string> expected;  // file names played, opening then closing
    };
    // Only the exact value "1" enables sounds, so "0" and "true" both stay silent. Each sound
    // plays only if its own file exists, and one missing file does not stop the other.
    const Case cases[] = {
        {"1", {"resources/sounds/till.wav", "resources/sounds/ting.wav"}, {"till.wav", "ting.wav"}},
        {"0", {"resources/sounds/till.wav", "resources/sounds/ting.wav"}, {}},
        {"true", {"resources/sounds/till.wav", "resources/sounds/ting.wav"}, {}},
        {"1", {"resources/sounds/ting.wav"}, {"ting.wav"}},
        {"1", {"resources/sounds/till.wav"}, {"till.wav"}},
        {"1", {}, {}},
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("enableSounds=") + c.enableSounds + "\r\n");
        useProgramFolder(h, c.files);
        // Start-up may already have recorded sounds, so the list is cleared to keep only those
        // from opening and closing the help.
        h.services.sounds.clear();
        h.chooseFromMenu("mnuHelpSplash");
        ASSERT_NE(shownHelp(), nullptr);
        shownHelp()->picHelp.userClick();
        h.pump();
        EXPECT_EQ(shownHelp(), nullptr);
        std::vector<std::string> played;
        for (const std::string& path : h.services.sounds) {
            // Each path must begin with the program folder followed by \resources\sounds\, and
            // only the name after the last backslash is compared.
            EXPECT_EQ(path.rfind(h.services.programFolderPath + "\\resources\\sounds\\", 0), 0u) << path;
            played.push_back(path.substr(path.rfind('\\') + 1));
        }
        EXPECT_EQ(played, c.expected) << c.enableSounds << " with " << c.files.size() << " files";
        EXPECT_EQ(h.messageCount(), 0u);
    }
}

TEST(OnePageHelp, ShowsTheHelpPictureAndOpensWithoutIt) {
    {
        Harness h;
        h.startWith("");
        h.chooseFromMenu("mnuHelpSplash");
        ASSERT_NE(shownHelp(), nullptr);
        EXPECT_NE(shownHelp()->picHelp.image(), nullptr) << "the picture the build ships";
    }
    Harness h;
    h.startWith("");
    // An empty program folder means there is no picture file: the window still opens, blank, and
    // nothing is reported.
    useProgramFolder(h, {});
    h.chooseFromMenu("mnuHelpSplash");
    ASSERT_NE(shownHelp(), nullptr);
    EXPECT_EQ(shownHelp()->picHelp.image(), nullptr);
    EXPECT_EQ(h.messageCount(), 0u);
}

TEST(OnePageHelp, AHelpPictureThatIsNoPictureIsReportedAndTheWindowOpens) {
    Harness h;
    h.startWith("");
    // help.jpg holds only "x", so it exists but is no picture. That gives one Error 481 report
    // from the help form's load, and the window still shows with no image.
    useProgramFolder(h, {"resources/images/help.jpg"});
    h.chooseFromMenu("mnuHelpSplash");
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage().rfind("Error 481 (", 0), 0u) << h.lastMessage();
    EXPECT_NE(h.lastMessage().find(") in procedure Form_Load of Form helpForm"), std::string::npos);
    ASSERT_NE(shownHelp(), nullptr);
    EXPECT_EQ(shownHelp()->picHelp.image(), nullptr);
}

TEST(OnePageHelp, ReloadUnloadsItAndItOpensAfresh) {
    Harness h;
    h.startWith("");
    h.chooseFromMenu("mnuHelpSplash");
    ASSERT_NE(shownHelp(), nullptr);
    // menuRestart unloads the help form, so the next menu choice builds a fresh one.
    h.chooseFromMenu("menuRestart");
    EXPECT_FALSE(helpFormSlot().loaded());
    h.chooseFromMenu("mnuHelpSplash");
    EXPECT_NE(shownHelp(), nullptr);
}

TEST(HelpFile, OpensInTheShellOrSaysItIsMissing) {
    struct Case {
        const char* how;
        bool present;
        const char* message;  // when missing
    };
    const Case cases[] = {
        {"menu", true, nullptr}, {"menu", false, menuMissing},
        {"button", true, nullptr}, {"button", false, buttonMissing},
    };
    for (const Case& c : cases) {
        Harness h;
        h.startWith("");
        // The help folder exists either way, so the missing case turns on the exact name Help.chm,
        // not on an absent folder.
        if (c.present)
            useProgramFolder(h, {"help/Help.chm"});
        else
            useProgramFolder(h, {"help/planet.chm"});
        // The owner must be the window the request came from: the menu form on the menu route, the
        // preferences window for its Help button.
        tk::NativeHandle owner = 0;
        if (std::string(c.how) == "menu") {
            h.chooseFromMenu("mnuHelpHTM");
            owner = menuForm().handle();
        } else {
            makeProgramPreferencesAvailable();
            planetPrefs& prefs = *loadedPreferencesWindow();
            prefs.button("btnHelp").userClick();
            owner = prefs.handle();
        }
        if (c.present) {
            EXPECT_EQ(h.messageCount(), 0u) << c.how;
            ASSERT_EQ(h.services.opened.size(), 1u) << c.how;
            const tk::RecordedOpen& call = h.services.opened[0];
            // The shell gets the full backslash path of the file, and the program folder is
            // recorded as the call's folder.
            EXPECT_EQ(call.call, "openDocument(" + h.services.programFolderPath + "\\help\\Help.chm)");
            EXPECT_EQ(call.folder, h.services.programFolderPath);
            EXPECT_NE(owner, 0u);
            EXPECT_EQ(call.owner, owner) << c.how;
        } else {
            EXPECT_TRUE(h.services.opened.empty()) << c.how;
            ASSERT_EQ(h.messageCount(), 1u) << c.how;
            const tk::RecordedMessageBox& box = h.services.messageBoxes[0];
            EXPECT_EQ(box.text, c.message);
            EXPECT_EQ(box.buttons, tk::MsgButtons::Ok);
            EXPECT_EQ(box.title, "Orvelle");
        }
    }
}

TEST(HelpFile, AViewerThatDoesNotStartIsNotReported) {
    // Whatever the shell answers, the request is recorded once and no message box follows.
    for (tk::OpenResult result : {tk::OpenResult::NotFound, tk::OpenResult::NoProgram, tk::OpenResult::Failed}) {
        Harness h;
        h.startWith("");
        useProgramFolder(h, {"help/Help.chm"});
        h.services.openResult = result;
        h.chooseFromMenu("mnuHelpHTM");
        EXPECT_EQ(h.services.opened.size(), 1u);
        EXPECT_EQ(h.messageCount(), 0u) << static_cast<int>(result);
    }
}
