#include "platform/FileHelpers.h"

#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"

namespace {

// The dialog request is refilled on every selectFileTarget and read by
// obtainOpenFileName, like one long-lived dialog record.
tk::OpenFileRequest dialogRecord;

// Runs a step and drops any run-time error it raises, without a message.
template <class Step>
void quietly(Step&& step) {
    try {
        step();
    } catch (const tk::ProcessEnded&) {
        throw;
    } catch (...) {
    }
}

}  // namespace

bool fFExists(const std::string& path) {
    bool exists = false;
    tk::trapped("fFExists", "Module Module1", [&] { exists = tk::services().fileExists(path); });
    return exists;
}

bool fDirExists(const std::string& path) {
    bool exists = false;
    tk::trapped("fDirExists", "Module Module1", [&] { exists = tk::services().folderExists(path); });
    return exists;
}

std::string fSpecialFolder(tk::Folder which) {
    std::string folder;
    tk::trapped("fSpecialFolder", "Module Module1", [&] {
        folder = tk::services().folderPath(which);
        if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    });
    return folder;
}

std::string fGetDirectory(const std::string& path) {
    size_t last = path.rfind('\\');
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

void selectFileTarget(const std::string& currentValue, std::string& output) {
    // Every step is skipped quietly when it fails; this routine never reports.
    std::string startFolder;
    quietly([&] {
        if (currentValue.empty())
            startFolder.clear();
        else if (fFExists(currentValue))
            startFolder = fGetDirectory(currentValue);
        else if (fDirExists(currentValue))
            startFolder = currentValue;
        else
            startFolder = tk::services().programFolder();
    });
    dialogRecord = {};
    dialogRecord.title = "Select a File Target";
    dialogRecord.initialFolder = startFolder;
    dialogRecord.filters = {{"Text Files", {"*.txt"}}, {"All Files", {"*"}}};
    dialogRecord.initialFilter = 1;
    std::string title;
    quietly([&] { obtainOpenFileName(output, title); });
}

void obtainOpenFileName(std::string& fullPath, std::string& fileTitle) {
    tk::trapped("obtainOpenFileName", "module module1", [&] {
        auto chosen = tk::services().openFileDialog(dialogRecord);
        if (!chosen) return;
        fullPath = *chosen;
        size_t last = chosen->find_last_of("\\/");
        fileTitle = last == std::string::npos ? *chosen : chosen->substr(last + 1);
    });
}

tk::RuntimeError fileError(const tk::FileProblem& problem) {
    const std::string cause = problem.text.empty() ? "" : ": " + problem.text;
    if (problem.missing) return tk::RuntimeError(76, "Path not found" + cause);
    return tk::RuntimeError(75, "Path/File access error" + cause);
}

void LoadFileToTB(tk::TextBox& box, const std::string& path, bool append) {
    bool exists = false;
    if (!tk::trapped("LoadFileToTB", "Form common", [&] { exists = fFExists(path); }) || !exists) return;
    // A file that cannot be read leaves the box as it was, without a message.
    std::optional<std::string> bytes = tk::services().readFile(path);
    if (!bytes) return;
    // The box breaks its lines with '\n' alone, whichever the file has.
    const std::string contents = tk::replaceAll(tk::services().ansiToUtf8(*bytes), "\r\n", "\n");
    box.setText(append ? box.text() + contents : contents);
}
