/*
 * Implements the test backend for Services. It installs itself as the services on construction and
 * uninstalls itself on destruction. Message boxes and file or font dialogs record each request and
 * answer from deques that a test fills, with a fixed answer when the deque is empty. File calls
 * pass each path through realPath, which matches every component without regard to case, and then
 * reach the real file system through the posix helpers. Open and run calls are only recorded.
 * Timers live in due_ on a virtual clock that moves only when advance is called.
 */
#include "toolkit/headless/HeadlessServices.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include <sstream>

#include "toolkit/Errors.h"
#include "toolkit/Text.h"
#include "toolkit/Timer.h"
#include "toolkit/posix/FilePath.h"
#include "toolkit/posix/PosixFiles.h"

namespace tk {

HeadlessServices::HeadlessServices() { installServices(this); }

HeadlessServices::~HeadlessServices() {
    // Armed timers are forgotten before the backend is uninstalled.
    due_.clear();
    installServices(nullptr);
}

MsgAnswer HeadlessServices::messageBox(const std::string& text, const std::string& title,
                                       MsgButtons buttons, MsgIcon icon) {
    // Unscripted boxes answer Ok when Ok is the only button and No otherwise.
    MsgAnswer answer = buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    if (!scriptedAnswers.empty()) {
        answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
    }
    messageBoxes.push_back({text, title, buttons, icon, answer});
    // The hook runs after the box is recorded, so a test sees the box in messageBoxes. The hook is
    // also copied first, so it may reassign whileMessageBoxOpen.
    if (auto open = whileMessageBoxOpen) open();
    return answer;
}

std::string HeadlessServices::folderPath(Folder folder) {
    auto found = folders.find(folder);
    // A folder the test did not set gives an empty string.
    return found == folders.end() ? std::string() : found->second;
}

std::string HeadlessServices::environmentVariable(const std::string& name) {
    // When keys differ only in case, the first in the map's order wins.
    for (const auto& [key, value] : environment)
        if (equalsNoCase(key, name)) return value;
    return {};
}

// ---------------------------------------------------------------- files

namespace {

// The entry of `folder` whose name matches `name` without regard to case.
std::string findEntryNoCase(const std::string& folder, const std::string& name) {
    // An empty folder means the root.
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    // An unreadable folder keeps the name exactly as given.
    if (!dir) return name;
    std::string match = name;
    while (dirent* entry = ::readdir(dir)) {
        // The first case-insensitive match in readdir order wins.
        if (equalsNoCase(entry->d_name, name)) {
            match = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return match;
}

}  // namespace

std::string HeadlessServices::realPath(const std::string& path) const {
    const std::string unix = posix::toFileSystemPath(path);
    struct stat info;
    // An empty path, or one that exists exactly as spelled, is returned without scanning any
    // folder.
    if (unix.empty() || ::stat(unix.c_str(), &info) == 0) return unix;
    // Resolve component by component, each matched without regard to case.
    const bool absolute = unix[0] == '/';
    // A relative path is resolved from ".", so that "Data/A.txt" against data/a.txt on disk builds
    // "./data/a.txt", and the two characters "./" are dropped afterwards.
    std::string resolved = absolute ? "" : ".";
    std::stringstream parts(unix);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (!part.empty()) resolved += "/" + findEntryNoCase(resolved.empty() ? "/" : resolved, part);
    if (!absolute) resolved.erase(0, 2);
    // A trailing slash on the input is kept on the result.
    if (unix.back() == '/') resolved += '/';
    return resolved;
}

bool HeadlessServices::fileExists(const std::string& path) { return posix::fileExists(realPath(path)); }

bool HeadlessServices::folderExists(const std::string& path) { return posix::folderExists(realPath(path)); }

bool HeadlessServices::createFolder(const std::string& path, FileProblem* problem) {
    return posix::createFolder(realPath(path), problem);
}

bool HeadlessServices::createEmptyFile(const std::string& path, FileProblem* problem) {
    return posix::createEmptyFile(realPath(path), problem);
}

std::optional<std::string> HeadlessServices::readFile(const std::string& path, FileProblem* problem) {
    return posix::readFile(realPath(path), problem);
}

bool HeadlessServices::replaceFile(const std::string& path, const std::string& contents, FileProblem* problem) {
    // The path is recorded as given, before the write, even when the write then fails.
    replacedFiles.push_back(path);
    return posix::replaceFile(realPath(path), contents, problem);
}

std::unique_ptr<FileLock> HeadlessServices::lockFile(const std::string& path, int waitMs, LockRefusal* refusal) {
    return posix::lockFile(realPath(path), waitMs, refusal);
}

// The headless "ANSI code page" is Windows-1252, the Western one.
std::string HeadlessServices::ansiToUtf8(const std::string& bytes) { return posix::windows1252ToUtf8(bytes); }

// ---------------------------------------------------------------- opening, dialogs

OpenResult HeadlessServices::recordOpen(RecordedOpen call) {
    opened.push_back(std::move(call));
    // Every open or run call answers the single configured openResult.
    return openResult;
}

OpenResult HeadlessServices::openDocument(const std::string& path, NativeHandle owner, const std::string& folder) {
    return recordOpen({.call = "openDocument(" + path + ")", .folder = folder, .owner = owner});
}

OpenResult HeadlessServices::openUrl(const std::string& url, NativeHandle owner) {
    return recordOpen({.call = "openUrl(" + url + ")", .owner = owner});
}

OpenResult HeadlessServices::runCommandLine(const CommandLine& command, NativeHandle owner) {
    return recordOpen({.call = "runCommandLine(" + command.program + ")", .parameters = command.parameters,
                       .folder = command.folder, .elevated = command.elevated, .owner = owner});
}

OpenResult HeadlessServices::revealInFileManager(const std::string& folder, NativeHandle owner) {
    return recordOpen({.call = "revealInFileManager(" + folder + ")", .owner = owner});
}

namespace {
// A dialog's scripted answer, in turn; an unscripted dialog is cancelled.
template <class T>
std::optional<T> nextScripted(std::deque<std::optional<T>>& script) {
    // Both an exhausted script and a scripted nullopt mean the dialog was cancelled.
    if (script.empty()) return std::nullopt;
    std::optional<T> answer = script.front();
    script.pop_front();
    return answer;
}
}  // namespace

std::optional<std::string> HeadlessServices::openFileDialog(const OpenFileRequest& request) {
    openFileRequests.push_back(request);
    return nextScripted(scriptedOpenFile);
}

std::optional<FontDialogChoice> HeadlessServices::fontDialog(const FontDialogRequest& request) {
    fontDialogRequests.push_back(request);
    return nextScripted(scriptedFontChoices);
}

// ---------------------------------------------------------------- screen

std::vector<MonitorRect> HeadlessServices::monitors() {
    // A list set by the test replaces the single monitor built from screenInfo.
    if (!monitorList.empty()) return monitorList;
    return {{screenInfo.display1Left, screenInfo.display1Top, screenInfo.widthPixels, screenInfo.heightPixels}};
}

// ---------------------------------------------------------------- copies

bool HeadlessServices::claimFirstCopy(std::function<void()> handler) {
    // When another copy runs, the claim is refused and the handler is dropped.
    if (anotherCopyRunning) return false;
    onLaterCopy = std::move(handler);
    return true;
}

// ---------------------------------------------------------------- clock

void HeadlessServices::armTimer(Timer& timer) { due_[&timer] = {nowMs_ + timer.interval(), armOrder_++}; }

void HeadlessServices::disarmTimer(Timer& timer) { due_.erase(&timer); }

bool HeadlessServices::isArmed(const Timer& timer) const {
    // The const_cast only builds the lookup key, and nothing is modified.
    return due_.count(const_cast<Timer*>(&timer)) != 0;
}

// The clock repeatedly fires the earliest timer due at or before the end, breaking ties by arm
// order. With timers of 100 and 250 ms armed at 0, advance(300) fires the first at 100, the first
// at 200, the second at 250 and the first at 300, leaving the clock at 300.
void HeadlessServices::advance(long long ms) {
    const long long end = nowMs_ + ms;
    for (;;) {
        Timer* next = nullptr;
        // Starting the candidate at end + 1 admits only timers due no later than end.
        Due nextDue{end + 1, 0};
        for (const auto& [timer, due] : due_)
            if (due.at < nextDue.at || (due.at == nextDue.at && due.order < nextDue.order))
                next = timer, nextDue = due;
        if (!next) break;
        nowMs_ = nextDue.at;
        // The timer is rearmed before tick, so a handler that disarms it or rearms it is not
        // undone afterwards.
        due_[next] = {nowMs_ + next->interval(), armOrder_++};
        next->tick();
    }
    // A handler may have moved the clock further itself (a message box open
    // while time passes); time never goes back.
    nowMs_ = std::max(nowMs_, end);
}

void HeadlessServices::endProcess() {
    processEnded = true;
    // The flag is set before the throw, which unwinds the caller's stack because endProcess never
    // returns.
    throw ProcessEnded{};
}

}  // namespace tk
