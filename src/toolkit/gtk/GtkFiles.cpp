// Files: the shared POSIX file services, on paths converted at the boundary.
#include <glib.h>

#include "toolkit/gtk/GtkServices.h"
#include "toolkit/posix/FilePath.h"
#include "toolkit/posix/PosixFiles.h"

namespace tk {

bool GtkServices::fileExists(const std::string& path) { return posix::fileExists(posix::toFileSystemPath(path)); }

bool GtkServices::folderExists(const std::string& path) { return posix::folderExists(posix::toFileSystemPath(path)); }

bool GtkServices::createFolder(const std::string& path) { return posix::createFolder(posix::toFileSystemPath(path)); }

bool GtkServices::createEmptyFile(const std::string& path) {
    return posix::createEmptyFile(posix::toFileSystemPath(path));
}

std::optional<std::string> GtkServices::readFile(const std::string& path) {
    return posix::readFile(posix::toFileSystemPath(path));
}

bool GtkServices::replaceFile(const std::string& path, const std::string& contents) {
    return posix::replaceFile(posix::toFileSystemPath(path), contents);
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
