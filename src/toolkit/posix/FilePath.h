#pragma once
// Paths cross between the system's spelling (backslashes, as it builds them)
// and the file system's (slashes) here, at a POSIX backend's boundary.
#include <string>

namespace tk::posix {

std::string toFileSystemPath(const std::string& systemPath);
std::string toSystemPath(const std::string& fileSystemPath);

}  // namespace tk::posix
