#include "toolkit/posix/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cctype>
#include <csignal>
#include <cstring>
#include <thread>

namespace tk::posix {

namespace {

bool statPath(const std::string& path, struct stat& info) { return !path.empty() && ::stat(path.c_str(), &info) == 0; }

int openRetrying(const std::string& path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The file a path names once symbolic links are followed, so that a write
// replaces the link's target and keeps the link; a link whose target is not
// there yet leads to where the target will be.
std::string linkTarget(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length <= 0) break;
        link.resize(static_cast<size_t>(length));
        path = link[0] == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
}

// Read-only as the Windows attribute is: no write bit at all (which even root
// honours here), or no write permission for this account. A folder that is
// read-only takes no new file.
bool isReadOnly(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}
bool isReadOnly(const std::string& path) {
    struct stat info;
    return statPath(path, info) && isReadOnly(path, info);
}

// The same rule for reading: a file nobody may read is not read, by root either.
bool isUnreadable(const std::string& path, const struct stat& info) {
    return (info.st_mode & 0444) == 0 || ::access(path.c_str(), R_OK) != 0;
}

// ---------------------------------------------------------------- what went wrong, in words

bool fail(FileProblem* problem, FileProblem what) {
    if (problem) *problem = std::move(what);
    return false;
}

std::string reason(int error) {
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// What stands at `path` (`info`, links followed) in place of what should.
FileProblem notA(const char* wanted, const std::string& path, const struct stat& info) {
    struct stat own;
    const std::string kind = kindOf(info.st_mode);
    if (::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode))
        return {false, path + " leads to " + linkTarget(path) + ", " + kind + ", not " + wanted};
    return {false, path + " is " + kind + ", not " + wanted};
}

// Why there is no way to `path`: the first part of it, from the root, that is
// missing or no folder.
FileProblem noWayTo(const std::string& path) {
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        struct stat info;
        if (::stat(part.c_str(), &info) != 0) {
            if (errno == ENOENT) return {true, part + " does not exist"};
            if (errno != ENOTDIR) return {false, part + " cannot be reached: " + reason(errno)};
        } else if (end != std::string::npos && !S_ISDIR(info.st_mode)) {
            return {true, part + " is not a folder"};
        }
        if (end == std::string::npos) break;
    }
    return {true, path + " does not exist"};
}

// Why making an entry `path` failed, from the call's error.
FileProblem notMade(const std::string& path, int error, const char* made) {
    if (error == ENOENT || error == ENOTDIR) return noWayTo(path);
    if (error == EACCES || error == EPERM || error == EROFS) return {false, folderOf(path) + " is read-only"};
    return {false, path + " could not be " + made + ": " + reason(error)};
}

bool processAlive(unsigned long id) {
    const auto pid = static_cast<pid_t>(id);
    if (pid <= 0 || static_cast<unsigned long>(pid) != id) return false;
    // Another user's process is there all the same.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// A writer killed between writing and renaming leaves its temporary file.
void removeDeadWritersFiles(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<unsigned long> writer = temporaryFileWriter(entry->d_name, name);
        if (writer && !processAlive(*writer)) ::unlink((folder + "/" + entry->d_name).c_str());
    }
    ::closedir(dir);
}

// The kernel lets go when the holder closes the folder or dies.
class FolderLock : public FileLock {
public:
    explicit FolderLock(int fd) : fd_(fd) {}
    ~FolderLock() override { ::close(fd_); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Bytes 0x80-0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool fileExists(const std::string& path) {
    struct stat info;
    return statPath(path, info) && S_ISREG(info.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

// Modes as wide as the user's umask allows, as other programs create them.
bool createFolder(const std::string& path, FileProblem* problem) {
    if (path.empty()) return fail(problem, {true, "no folder was named"});
    if (isReadOnly(folderOf(path))) return fail(problem, {false, folderOf(path) + " is read-only"});
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    const int error = errno;
    struct stat info;
    if (error == EEXIST && ::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) || fail(problem, notA("a folder", path, info));
    return fail(problem, notMade(path, error, "made"));
}

bool createPrivateFolders(const std::string& path) {
    struct stat info;
    if (statPath(path, info)) return S_ISDIR(info.st_mode);
    const std::string parent = folderOf(path);
    if (parent != path && !createPrivateFolders(parent)) return false;
    return ::mkdir(path.c_str(), 0700) == 0 || folderExists(path);
}

// What is there is looked at before it is opened: opening a pipe for writing
// waits for a reader, and opening a device may set it going.
bool createEmptyFile(const std::string& path, FileProblem* problem) {
    if (path.empty()) return fail(problem, {true, "no file was named"});
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return fail(problem, notA("a file", path, info));
    if (exists && isReadOnly(path, info)) return fail(problem, {false, path + " is read-only"});
    const std::string target = linkTarget(path);
    if (!exists && isReadOnly(folderOf(target))) return fail(problem, {false, folderOf(target) + " is read-only"});
    const int fd = openRetrying(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666);
    if (fd < 0) {
        const int error = errno;
        if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail(problem, notA("a file", path, info));
        return fail(problem, notMade(target, error, "created"));
    }
    // Something else may have taken the name between the look and the open.
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular || fail(problem, notA("a file", path, info));
}

std::optional<std::string> readFile(const std::string& path, FileProblem* problem) {
    auto refuse = [problem](FileProblem what) -> std::optional<std::string> {
        fail(problem, std::move(what));
        return std::nullopt;
    };
    if (path.empty()) return refuse({true, "no file was named"});
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return refuse(noWayTo(path));
        return refuse({false, path + " could not be read: " + reason(errno)});
    }
    if (!S_ISREG(info.st_mode)) return refuse(notA("a file", path, info));
    if (isUnreadable(path, info)) return refuse({false, path + " is not readable"});
    // Opened without waiting, should a pipe have taken the file's place since.
    const int fd = openRetrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return refuse(noWayTo(path));
        if (errno == EACCES || errno == EPERM) return refuse({false, path + " is not readable"});
        return refuse({false, path + " could not be read: " + reason(errno)});
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(notA("a file", path, info));
    }
    std::optional<std::string> contents(std::in_place);
    contents->reserve(static_cast<size_t>(std::max<off_t>(info.st_size, 0)));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            fail(problem, {false, path + " could not be read: " + reason(errno)});
            contents.reset();
        }
        if (got <= 0) break;
        contents->append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

// Only a regular file is replaced: a rename would put a file in the place of
// a pipe, socket or device (and, through a link, of a device anywhere).
bool replaceFile(const std::string& path, const std::string& contents, FileProblem* problem) {
    if (path.empty()) return fail(problem, {true, "no file was named"});
    const std::string target = linkTarget(path);
    const std::string folder = folderOf(target), name = nameOf(target);
    struct stat info;
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return fail(problem, notA("a file", path, info));
    if (exists && isReadOnly(target, info)) return fail(problem, {false, target + " is read-only"});
    if (isReadOnly(folder)) return fail(problem, {false, folder + " is read-only"});
    removeDeadWritersFiles(folder, name);
    const std::string temporary = folder + "/" + temporaryFileName(name, static_cast<unsigned long>(::getpid()));
    const int fd = openRetrying(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0666);
    if (fd < 0) return fail(problem, notMade(target, errno, "written"));
    // The new file keeps the old one's permissions.
    bool written = (!exists || ::fchmod(fd, info.st_mode & 07777) == 0) && writeAll(fd, contents) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return fail(problem, {false, target + " could not be written: " + reason(error)});
    }
    if (::rename(temporary.c_str(), target.c_str()) == 0) return true;
    error = errno;
    ::unlink(temporary.c_str());
    return fail(problem, {false, target + " could not be replaced: " + reason(error)});
}

// The lock is taken on the folder of the file the path leads to: every copy
// that writes the file finds the same folder, whatever its environment, the
// folder stays while the file is replaced, and no stray entry (a folder or a
// read-only file where a lock file would go) can block it.
std::unique_ptr<FileLock> lockFile(const std::string& path, int waitMs, LockRefusal* refusal) {
    auto refused = [refusal](LockRefusal why) {
        if (refusal) *refusal = why;
        return nullptr;
    };
    if (path.empty()) return refused(LockRefusal::Unavailable);
    const int fd = openRetrying(folderOf(linkTarget(path)), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return refused(LockRefusal::Unavailable);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::make_unique<FolderLock>(fd);
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return refused(held ? LockRefusal::Busy : LockRefusal::Unavailable);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string windows1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char byte : bytes) {
        const char32_t code = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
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

}  // namespace tk::posix
