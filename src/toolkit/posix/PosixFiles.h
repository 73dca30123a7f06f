#pragma once
// The file services of the backends that run on a POSIX system, written once.
// Paths here are the file system's (slashes); each backend converts the
// system's paths (backslashes) at its own boundary and then calls these.
#include <memory>
#include <optional>
#include <string>

#include "toolkit/Services.h"

namespace tk::posix {

// Each service that fails says why in *problem, when given, naming the path
// in the way. Only a regular file, or a link to one, is opened or replaced;
// anything else is looked at without being opened. A file or folder without
// any write bit is read-only and one without any read bit unreadable, to root
// too, as a user would have it.
bool fileExists(const std::string& path);  // a regular file
bool folderExists(const std::string& path);
bool createFolder(const std::string& path, FileProblem* problem = nullptr);
// Makes the folder and the folders it lies in that are missing, mode 0700:
// a base folder that a new account does not have yet. True when it is there.
bool createPrivateFolders(const std::string& path);
bool createEmptyFile(const std::string& path, FileProblem* problem = nullptr);
std::optional<std::string> readFile(const std::string& path, FileProblem* problem = nullptr);
// As Services::replaceFile: temporary file and rename, links written through,
// read-only files refused, dead writers' temporary files removed.
bool replaceFile(const std::string& path, const std::string& contents, FileProblem* problem = nullptr);
// As Services::lockFile: a flock on the folder of the file the path leads to.
std::unique_ptr<FileLock> lockFile(const std::string& path, int waitMs, LockRefusal* refusal);
// Windows-1252 bytes as UTF-8: every byte is a character of that page.
std::string windows1252ToUtf8(const std::string& bytes);

}  // namespace tk::posix
