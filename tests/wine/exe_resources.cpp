// The resources of the Orvelle.exe built beside this program: its version
// resource, as Explorer's properties and "Apps & features" read it, gives the
// version the About tab shows (the same constants); the manifest asks for
// per-monitor resolution and common controls 6; the icon is there at every
// size from 16 to 256. One line per check, then a summary.
#include <windows.h>

#include <string>

#include "Checks.h"
#include "Version.h"

namespace {

using checks::check;

// The running program's path is cut after its last slash or backslash, and the name is appended.
// With no separator, npos + 1 wraps to 0, so only the name remains.
std::wstring besideThisProgram(const wchar_t* name) {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    std::wstring path(buffer, length);
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// Each wide character is converted to char on its own, so this suits ASCII text such as the
// version strings.
std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// A missing value, or one of zero length, gives an empty string, so the comparisons then fail
// instead of reading a null pointer.
std::wstring stringValue(const std::string& block, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return {};
    return static_cast<const wchar_t*>(value);
}

// A size of 0 means there is no version resource. That is reported as a failure, and the remaining
// checks are skipped.
void checkVersion(const std::wstring& exe) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    std::string block(size, '\0');
    check("version: the program has a version resource", size > 0 && GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    if (size == 0) return;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const bool hasFixed = VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed;
    // MAKELONG takes the low word first. The high DWORD holds major and minor, and the low DWORD
    // holds patch over 0. For example, version 1.4.2 gives 0x00010004 and 0x00020000.
    const DWORD high = MAKELONG(ORVELLE_VERSION_MINOR, ORVELLE_VERSION_MAJOR), low = MAKELONG(0, ORVELLE_VERSION_PATCH);
    check("version: the file version is the About tab's " ORVELLE_VERSION_TEXT,
          hasFixed && fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low);
    check("version: and so is the product version",
          hasFixed && fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low);
    const std::string text = ORVELLE_VERSION_TEXT;
    // Both texts must equal the version string exactly. ProductVersion is printed as the detail
    // when they don't.
    check("version: the version texts read " ORVELLE_VERSION_TEXT,
          narrow(stringValue(block, L"ProductVersion")) == text && narrow(stringValue(block, L"FileVersion")) == text,
          narrow(stringValue(block, L"ProductVersion")));
    check("version: the product is named Orvelle", stringValue(block, L"ProductName") == L"Orvelle");
}

// Counts each resource name the enumeration reports for the type asked.
BOOL CALLBACK countIcons(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// An icon group entry (GRPICONDIRENTRY) in the resource: 14 bytes, 2-byte aligned.
#pragma pack(push, 2)
struct GroupEntry {
    // The fields follow the on-disk layout. With 2-byte packing the struct is 14 bytes, so entries
    // can be indexed directly.
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Loading the program only as a data and image resource file runs none of its code.
void checkManifestAndIcon(const std::wstring& exe) {
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    check("resources: the program opens as a resource file", module != nullptr);
    if (!module) return;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    std::string manifest;
    // A missing manifest leaves the text empty, so the three manifest checks fail instead of
    // stopping the program.
    if (HGLOBAL loaded = found ? LoadResource(module, found) : nullptr)
        manifest.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    check("manifest: each window at the resolution of its monitor",
          manifest.find(">PerMonitorV2") != std::string::npos && manifest.find(">true/pm<") != std::string::npos);
    check("manifest: common controls 6", manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos);
    check("manifest: Windows 10 and 11 named as supported",
          manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);

    int groups = 0;
    EnumResourceNamesW(module, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, countIcons, reinterpret_cast<LONG_PTR>(&groups));
    found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));
    std::string sizes;
    if (HGLOBAL loaded = found ? LoadResource(module, found) : nullptr) {
        // The group header is three WORDs, the third being the entry count, and the entries follow
        // it. A width byte of 0 stands for 256, so the sizes read as "16 32 48 ... 256 ".
        const auto* header = static_cast<const WORD*>(LockResource(loaded));
        const auto* entries = reinterpret_cast<const GroupEntry*>(header + 3);
        for (WORD i = 0; i < header[2]; ++i) sizes += std::to_string(entries[i].width ? entries[i].width : 256) + " ";
    }
    // Exactly one icon group is expected, whatever its name.
    check("icon: one program icon", groups == 1, std::to_string(groups));
    check("icon: from 16 to 256 pixels", sizes.rfind("16 ", 0) == 0 && sizes.find("32 ") != std::string::npos &&
                                             sizes.find("48 ") != std::string::npos && sizes.ends_with("256 "),
          sizes);
    // Releases the module once all of its resources have been read.
    FreeLibrary(module);
}

}  // namespace

// The exit code comes from the summary: 0 only when no check failed.
int wmain() {
    const std::wstring exe = besideThisProgram(L"Orvelle.exe");
    std::printf("program: %s\n", narrow(exe).c_str());
    checkVersion(exe);
    checkManifestAndIcon(exe);
    return checks::summary();
}
