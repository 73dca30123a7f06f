#pragma once
// The file services of the backends that run on a POSIX system, written once.
// Paths here are the file system's (slashes); each backend converts the
// system's paths (backslashes) at its own boundary and then calls these.
#include <memory>
#include <optional>
#include <string>

#include "toolkit/Services.h"

namespace tk::posix {

bool fileExists(const std::string& path);  // a regular file
bool folderExists(const std::string& path);
bool createFolder(const std::string& path);
bool createEmptyFile(const std::string& path);
std::optional<std::string> readFile(const std::string& path);  // nothing for a folder, pipe or device
// As Services::replaceFile: temporary file and rename, links written through,
// read-only files refused, dead writers' temporary files removed.
bool replaceFile(const std::string& path, const std::string& contents);
// As Services::lockFile: a flock on the folder of the file the path leads to.
std::unique_ptr<FileLock> lockFile(const std::string& path, int waitMs, LockRefusal* refusal);
// Windows-1252 bytes as UTF-8: every byte is a character of that page.
std::string windows1252ToUtf8(const std::string& bytes);

}  // namespace tk::posix
