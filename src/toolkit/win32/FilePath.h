#pragma once
// Paths as the file-system calls of Win32 want them.
#include <string>
#include <string_view>

namespace tk {

// The UTF-16 form of a UTF-8 path. A path too long for the classic calls is
// made absolute and given the \\?\ prefix (\\?\UNC\ for a share), so it still
// works; shorter ones are passed as they are.
std::wstring fileSystemPath(std::string_view utf8Path);
std::wstring fileSystemPath(std::wstring path);

}  // namespace tk
