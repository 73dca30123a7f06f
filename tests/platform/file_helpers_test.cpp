/*
 * Tests the file helpers against real folders made under the harness root, passed to the helpers
 * as backslash paths from h.windowsPath. Existence checks, special-folder lookup and directory
 * extraction are compared with expected strings. The dialog tests read what the helper asked for
 * from services.openFileRequests. A dialog with no answer queued in scriptedOpenFile ends without
 * a choice, and a queued path is handed back as the user's pick.
 */
#include "platform/FileHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Harness.h"

namespace fs = std::filesystem;

// Each row checks both helpers on one path, so a path counts as at most one of file or folder, and
// the empty string counts as neither.
TEST(FileHelpers, ExistenceOfFilesAndFolders) {
    Harness h;
    fs::path folder = h.root / "folder";
    fs::create_directories(folder);
    std::ofstream(folder / "file.txt") << "x";
    // A path well past the old 128-character limit.
    fs::path deep = h.root / std::string(90, 'a') / std::string(90, 'b');
    // The two 90-character segments plus the root put the full path above 180 characters before
    // the file name is added.
    fs::create_directories(deep);
    std::ofstream(deep / "long.ini") << "x";

    struct Case {
        std::string path;
        bool file, dir;
    } cases[] = {
        {"", false, false},
        {h.windowsPath(folder / "file.txt"), true, false},
        {h.windowsPath(folder), false, true},
        {h.windowsPath(folder) + "\\", false, true},
        {h.windowsPath(folder / "missing.txt"), false, false},
        {h.windowsPath(deep / "long.ini"), true, false},
        {h.windowsPath(folder / "FILE.TXT"), true, false},  // names match without regard to case
    };
    for (const Case& c : cases) {
        // Streaming the path names the failing row in the test output.
        EXPECT_EQ(fFExists(c.path), c.file) << c.path;
        EXPECT_EQ(fDirExists(c.path), c.dir) << c.path;
    }
}

TEST(FileHelpers, SpecialFolderHasNoTrailingBackslash) {
    Harness h;
    // The scripted folder ends in a backslash, and the helper returns it with that last character
    // removed. Documents is never put into services.folders, so its lookup yields an empty string
    // rather than failing.
    h.services.folders[tk::Folder::AppData] = "C:\\Users\\Ann\\AppData\\Roaming\\";
    EXPECT_EQ(fSpecialFolder(tk::Folder::AppData), "C:\\Users\\Ann\\AppData\\Roaming");
    EXPECT_EQ(fSpecialFolder(tk::Folder::Documents), "") << "a folder the system does not know";
}

TEST(FileHelpers, DirectoryPartOfAPath) {
    // Only the last backslash and what follows it are dropped: a file at the root gives the bare
    // drive "C:", and a name with no backslash gives the empty string.
    EXPECT_EQ(fGetDirectory("C:\\file.txt"), "C:");
    EXPECT_EQ(fGetDirectory("C:\\a\\b\\c.ini"), "C:\\a\\b");
    EXPECT_EQ(fGetDirectory("file.txt"), "");
    EXPECT_EQ(fGetDirectory(""), "");
}

// The start folder follows the field: a file starts in its folder, a folder in itself, an empty
// field in no folder. A path that does not exist falls back to services.programFolderPath.
TEST(FileHelpers, FileTargetDialogStartsWhereTheFieldPoints) {
    Harness h;
    fs::create_directories(h.root / "docs");
    std::ofstream(h.root / "docs" / "notes.txt") << "x";
    const std::string docs = h.windowsPath(h.root / "docs");
    struct Case {
        std::string field, startFolder;
    } cases[] = {
        {"", ""},
        {docs + "\\notes.txt", docs},
        {docs, docs},
        {"Q:\\nowhere\\at all", h.services.programFolderPath},
    };
    // No answer is scripted here, so each dialog is cancelled and output must stay empty. Each
    // call appends one request, so back() is the one this row made.
    for (const Case& c : cases) {
        std::string output;
        selectFileTarget(c.field, output);
        ASSERT_FALSE(h.services.openFileRequests.empty());
        const tk::OpenFileRequest& request = h.services.openFileRequests.back();
        EXPECT_EQ(request.initialFolder, c.startFolder) << c.field;
        EXPECT_EQ(request.title, "Select a File Target");
        ASSERT_EQ(request.filters.size(), 2u);
        EXPECT_EQ(request.filters[0].label, "Text Files");
        EXPECT_EQ(request.filters[0].patterns, std::vector<std::string>{"*.txt"});
        EXPECT_EQ(request.filters[1].label, "All Files");
        EXPECT_EQ(request.filters[1].patterns, std::vector<std::string>{"*"});
        // Filter indexes count from zero, so 1 picks "All Files" rather than the text filter.
        EXPECT_EQ(request.initialFilter, 1u) << "every file is offered at first";
        EXPECT_EQ(output, "") << "a cancelled dialog leaves the output alone";
    }
}

TEST(FileHelpers, ChosenFileReachesTheOutput) {
    Harness h;
    // The queued path is taken by the next open-file dialog and replaces whatever the output held.
    h.services.scriptedOpenFile.push_back(std::string("C:\\Tools\\run.cmd"));
    std::string output = "unchanged";
    selectFileTarget("", output);
    EXPECT_EQ(output, "C:\\Tools\\run.cmd");
}
