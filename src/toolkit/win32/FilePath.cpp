#include "toolkit/win32/FilePath.h"

#include <windows.h>

#include "toolkit/win32/WideText.h"

namespace tk {

std::wstring fileSystemPath(std::string_view utf8Path) { return fileSystemPath(toWide(utf8Path)); }

std::wstring fileSystemPath(std::wstring path) {
    // CreateDirectoryW stops 12 characters short of MAX_PATH (room for an 8.3 name).
    constexpr size_t classicLimit = MAX_PATH - 12;
    if (path.size() < classicLimit) return path;
    if (path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0) return path;
    // The prefix turns off normalisation, so resolve "..", "." and "/" first.
    DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return path;
    full.resize(size);
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace tk
