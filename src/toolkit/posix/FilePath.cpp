/*
 * Swaps every separator in a copy of a path, one way or the other; nothing else in the path
 * changes.
 */
#include "toolkit/posix/FilePath.h"

#include <algorithm>

namespace tk::posix {

std::string toFileSystemPath(const std::string& systemPath) {
    std::string path = systemPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string toSystemPath(const std::string& fileSystemPath) {
    std::string path = fileSystemPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace tk::posix
