// Files: the shared POSIX file services, on paths converted at the boundary.
#include <glib.h>

#include "toolkit/gtk/GtkServices.h"
#include "toolkit/posix/FilePath.h"
#include "toolkit/posix/PosixFiles.h"

namespace tk {

bool GtkServices::fileExists(const std::string& path) { return posix::fileExists(posix::toFileSystemPath(path)); }

bool GtkServices::folderExists(const std::string& path) { return posix::folderExists(posix::toFileSystemPath(path)); }

namespace {

// `path` lies inside `folder`.
bool isInside(const std::string& path, std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return path.size() > folder.size() && path.rfind(folder, 0) == 0 && path[folder.size()] == '/';
}

}  // namespace

// A new account has no ~/.config yet: the base-directory rules ask a program
// that writes there to make the base folder, private to its owner.
bool GtkServices::createFolder(const std::string& path, FileProblem* problem) {
    const std::string folder = posix::toFileSystemPath(path);
    for (const char* base : {g_get_user_config_dir(), g_get_user_data_dir()})
        if (base && isInside(folder, base)) posix::createPrivateFolders(base);
    return posix::createFolder(folder, problem);
}

bool GtkServices::createEmptyFile(const std::string& path, FileProblem* problem) {
    return posix::createEmptyFile(posix::toFileSystemPath(path), problem);
}

std::optional<std::string> GtkServices::readFile(const std::string& path, FileProblem* problem) {
    return posix::readFile(posix::toFileSystemPath(path), problem);
}

bool GtkServices::replaceFile(const std::string& path, const std::string& contents, FileProblem* problem) {
    return posix::replaceFile(posix::toFileSystemPath(path), contents, problem);
}

std::unique_ptr<FileLock> GtkServices::lockFile(const std::string& path, int waitMs, LockRefusal* refusal) {
    return posix::lockFile(posix::toFileSystemPath(path), waitMs, refusal);
}

// This system's own text is UTF-8; text that is not most likely came from a
// Windows copy of the file, whose bytes are read as Windows-1252.
std::string GtkServices::ansiToUtf8(const std::string& bytes) {
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) return bytes;
    return posix::windows1252ToUtf8(bytes);
}

}  // namespace tk
