#include "toolkit/headless/HeadlessServices.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "toolkit/Text.h"
#include "toolkit/Errors.h"
#include "toolkit/Timer.h"

namespace tk {

HeadlessServices::HeadlessServices() { installServices(this); }

HeadlessServices::~HeadlessServices() {
    due_.clear();
    installServices(nullptr);
}

MsgAnswer HeadlessServices::messageBox(const std::string& text, const std::string& title,
                                       MsgButtons buttons, MsgIcon icon) {
    MsgAnswer answer = buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    if (!scriptedAnswers.empty()) {
        answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
    }
    messageBoxes.push_back({text, title, buttons, icon, answer});
    if (auto open = whileMessageBoxOpen) open();
    return answer;
}

std::string HeadlessServices::specialFolder(int csidl) {
    auto found = specialFolders.find(csidl);
    return found == specialFolders.end() ? std::string() : found->second;
}

std::string HeadlessServices::environmentVariable(const std::string& name) {
    for (const auto& [key, value] : environment)
        if (equalsNoCase(key, name)) return value;
    return {};
}

// ---------------------------------------------------------------- files

namespace {

bool statPath(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info) == 0; }

// The entry of `folder` whose name matches `name` without regard to case.
std::string findEntryNoCase(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (!dir) return name;
    std::string match = name;
    while (dirent* entry = ::readdir(dir)) {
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
    std::string unix = path;
    for (char& c : unix)
        if (c == '\\') c = '/';
    struct stat info;
    if (unix.empty() || statPath(unix, info)) return unix;
    // Resolve component by component, each matched without regard to case.
    const bool absolute = unix[0] == '/';
    std::string resolved = absolute ? "" : ".";
    std::stringstream parts(unix);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (!part.empty()) resolved += "/" + findEntryNoCase(resolved.empty() ? "/" : resolved, part);
    if (!absolute) resolved.erase(0, 2);
    if (unix.back() == '/') resolved += '/';
    return resolved;
}

bool HeadlessServices::fileExists(const std::string& path) {
    struct stat info;
    return !path.empty() && statPath(realPath(path), info) && S_ISREG(info.st_mode);
}

bool HeadlessServices::folderExists(const std::string& path) {
    struct stat info;
    return !path.empty() && statPath(realPath(path), info) && S_ISDIR(info.st_mode);
}

bool HeadlessServices::createFolder(const std::string& path) {
    return !path.empty() && ::mkdir(realPath(path).c_str(), 0755) == 0;
}

bool HeadlessServices::createEmptyFile(const std::string& path) {
    int fd = ::open(realPath(path).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::optional<std::string> HeadlessServices::readFile(const std::string& path) {
    std::ifstream in(realPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a path names once symbolic links are followed, so that a write
// replaces the link's target and keeps the link.
std::string linkTarget(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        std::string link(4096, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0) break;
        link.resize(static_cast<size_t>(length));
        path = link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
}

// Read-only as the Windows attribute is: no write bit at all (which even root
// honours here), or no write permission for this account.
bool isReadOnly(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool processAlive(unsigned long id) {
    const auto pid = static_cast<pid_t>(id);
    if (pid <= 0 || static_cast<unsigned long>(pid) != id) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A writer killed between writing and renaming leaves its temporary file.
void removeDeadWritersFiles(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        const std::optional<unsigned long> writer = temporaryFileWriter(entry->d_name, name);
        if (writer && !processAlive(*writer)) ::unlink((folder + "/" + entry->d_name).c_str());
    }
    ::closedir(dir);
}

}  // namespace

bool HeadlessServices::replaceFile(const std::string& path, const std::string& contents) {
    const std::string target = linkTarget(realPath(path));
    const std::string folder = folderOf(target), name = nameOf(target);
    struct stat info;
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && isReadOnly(target, info)) return false;
    removeDeadWritersFiles(folder, name);
    const std::string temporary = folder + "/" + temporaryFileName(name, static_cast<unsigned long>(::getpid()));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    // The new file keeps the old one's permissions.
    if (exists) written = ::fchmod(fd, info.st_mode & 07777) == 0 && written;
    written = ::fsync(fd) == 0 && written;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

namespace {

class FlockLock : public FileLock {
public:
    explicit FlockLock(int fd) : fd_(fd) {}
    ~FlockLock() override {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }

private:
    int fd_;
};

}  // namespace

// The lock is taken on the file's folder, which stays while the file itself is
// replaced, and which no stray entry (a folder or a read-only file where a lock
// file would go) can block.
std::unique_ptr<FileLock> HeadlessServices::lockFile(const std::string& path, int waitMs, LockRefusal* refusal) {
    auto refused = [refusal](LockRefusal why) {
        if (refusal) *refusal = why;
        return nullptr;
    };
    const std::string folder = folderOf(linkTarget(realPath(path)));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return refused(LockRefusal::Unavailable);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return refused(held ? LockRefusal::Busy : LockRefusal::Unavailable);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::make_unique<FlockLock>(fd);
}

// The headless "ANSI code page" is Windows-1252, the Western one.
std::string HeadlessServices::ansiToUtf8(const std::string& bytes) {
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    std::string out;
    for (unsigned char c : bytes) {
        char32_t code = c >= 0x80 && c < 0xA0 ? high[c - 0x80] : c;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// ---------------------------------------------------------------- shell, registry, dialogs

int HeadlessServices::shellExecute(const ShellRequest& request) {
    shellCalls.push_back(request);
    return shellResult;
}

void HeadlessServices::writeRegistryString(const std::string& root, const std::string& subkey,
                                           const std::string& name, const std::string& value) {
    registryWrites.push_back({root, subkey, name, value});
}

namespace {
// A dialog's scripted answer, in turn; an unscripted dialog is cancelled.
template <class T>
std::optional<T> nextScripted(std::deque<std::optional<T>>& script) {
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
    if (!monitorList.empty()) return monitorList;
    return {{screenInfo.display1Left, screenInfo.display1Top, screenInfo.widthPixels, screenInfo.heightPixels}};
}

// ---------------------------------------------------------------- clock

void HeadlessServices::armTimer(Timer& timer) { due_[&timer] = {nowMs_ + timer.interval(), armOrder_++}; }

void HeadlessServices::disarmTimer(Timer& timer) { due_.erase(&timer); }

bool HeadlessServices::isArmed(const Timer& timer) const {
    return due_.count(const_cast<Timer*>(&timer)) != 0;
}

void HeadlessServices::advance(long long ms) {
    const long long end = nowMs_ + ms;
    for (;;) {
        Timer* next = nullptr;
        Due nextDue{end + 1, 0};
        for (const auto& [timer, due] : due_)
            if (due.at < nextDue.at || (due.at == nextDue.at && due.order < nextDue.order))
                next = timer, nextDue = due;
        if (!next) break;
        nowMs_ = nextDue.at;
        due_[next] = {nowMs_ + next->interval(), armOrder_++};
        next->tick();
    }
    nowMs_ = end;
}

void HeadlessServices::endProcess() {
    processEnded = true;
    throw ProcessEnded{};
}

}  // namespace tk
