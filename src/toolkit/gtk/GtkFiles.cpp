// Files: POSIX calls on paths converted at the boundary; the cross-process
// lock for writing a file is a flock on a lock file of its own.
#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "toolkit/gtk/FilePath.h"
#include "toolkit/gtk/GtkServices.h"

namespace tk {

namespace {

bool statPath(const std::string& path, struct stat& info) {
    return !path.empty() && stat(gtk::toFileSystemPath(path).c_str(), &info) == 0;
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The file a path names, links followed; for a file not there (yet), its
// folder resolved and its own name kept.
std::string resolvedPath(const std::string& path) {
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (char* real = realpath(folder.c_str(), nullptr)) {
        std::string resolved = std::string(real) + (std::string(real) == "/" ? "" : "/") + name;
        std::free(real);
        return resolved;
    }
    return path;
}

bool processAlive(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(INT_MAX)) return false;
    // Another user's process is there all the same.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

// A writer killed between writing and renaming leaves its temporary file.
void removeDeadWritersFiles(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::optional<unsigned long> writer = temporaryFileWriter(entry->d_name, name);
        if (writer && *writer != static_cast<unsigned long>(getpid()) && !processAlive(*writer))
            unlink((folder + "/" + entry->d_name).c_str());
    }
    closedir(dir);
}

// The lock's own file: one per resolved path, in the user's runtime folder.
std::string lockFilePath(const std::string& path) {
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : resolvedPath(gtk::toFileSystemPath(path))) hash = (hash ^ c) * 1099511628211ull;
    char name[64];
    std::snprintf(name, sizeof name, "orvelle-settings-%016llx.lock", hash);
    const std::string folder = g_get_user_runtime_dir();
    g_mkdir_with_parents(folder.c_str(), 0700);
    return folder + "/" + name;
}

// The kernel lets go when the holder closes the file or dies.
class FlockLock : public FileLock {
public:
    explicit FlockLock(int fd) : fd_(fd) {}
    ~FlockLock() override { close(fd_); }

private:
    int fd_;
};

// Bytes 0x80-0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool GtkServices::fileExists(const std::string& path) {
    struct stat info;
    return statPath(path, info) && !S_ISDIR(info.st_mode);
}

bool GtkServices::folderExists(const std::string& path) {
    struct stat info;
    return statPath(path, info) && S_ISDIR(info.st_mode);
}

bool GtkServices::createFolder(const std::string& path) {
    return !path.empty() && mkdir(gtk::toFileSystemPath(path).c_str(), 0777) == 0;
}

bool GtkServices::createEmptyFile(const std::string& path) {
    if (path.empty()) return false;
    const int fd = openRetrying(gtk::toFileSystemPath(path).c_str(), O_WRONLY | O_CREAT, 0666);
    if (fd < 0) return false;
    close(fd);
    return true;
}

std::optional<std::string> GtkServices::readFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const int fd = openRetrying(gtk::toFileSystemPath(path).c_str(), O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::string contents;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return contents;
}

bool GtkServices::replaceFile(const std::string& path, const std::string& contents) {
    if (path.empty()) return false;
    // Through a link to its target, so that the link stays.
    const std::string target = resolvedPath(gtk::toFileSystemPath(path));
    struct stat info;
    const bool exists = stat(target.c_str(), &info) == 0;
    // Read-only as Windows means it: no write permission at all (root could
    // write it anyway), or none for this user.
    if (exists && (!(info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) || access(target.c_str(), W_OK) != 0))
        return false;
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos) return false;
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash), name = target.substr(slash + 1);
    removeDeadWritersFiles(folder, name);
    const std::string temporary = folder + "/" + temporaryFileName(name, static_cast<unsigned long>(getpid()));
    const int fd = openRetrying(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) return false;
    // The new file keeps the old one's permissions.
    bool written = (!exists || fchmod(fd, info.st_mode & 07777) == 0) && writeAll(fd, contents) && fsync(fd) == 0;
    written = close(fd) == 0 && written;
    if (written && rename(temporary.c_str(), target.c_str()) == 0) return true;
    unlink(temporary.c_str());
    return false;
}

std::unique_ptr<FileLock> GtkServices::lockFile(const std::string& path, int waitMs, LockRefusal* refusal) {
    auto refused = [refusal](LockRefusal why) {
        if (refusal) *refusal = why;
        return nullptr;
    };
    if (path.empty()) return refused(LockRefusal::Unavailable);
    const int fd = openRetrying(lockFilePath(path).c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0) return refused(LockRefusal::Unavailable);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return std::make_unique<FlockLock>(fd);
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        if (!held || std::chrono::steady_clock::now() >= deadline) {
            close(fd);
            return refused(held ? LockRefusal::Busy : LockRefusal::Unavailable);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Text that is no UTF-8 most likely came from a Windows copy of the file:
// its bytes are read as Windows-1252.
std::string GtkServices::ansiToUtf8(const std::string& bytes) {
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return bytes;
    std::string text;
    for (unsigned char byte : bytes) {
        const char32_t c = byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
        char encoded[6];
        text.append(encoded, static_cast<size_t>(g_unichar_to_utf8(static_cast<gunichar>(c), encoded)));
    }
    return text;
}

}  // namespace tk
