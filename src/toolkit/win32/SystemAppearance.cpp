// The system's appearance: the visual-styles test and the button-face colour.
#include "toolkit/win32/Win32Services.h"

namespace tk {

// Looked up at run time: the visual-styles library is missing on the oldest
// systems, which then have the classic look.
bool Win32Services::visualStylesActive() {
    using IsThemeActiveFn = BOOL(WINAPI*)();
    static const IsThemeActiveFn isThemeActive = [] {
        HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
        return uxtheme ? reinterpret_cast<IsThemeActiveFn>(
                             reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, "IsThemeActive")))
                       : nullptr;
    }();
    return isThemeActive && isThemeActive();
}

std::uint32_t Win32Services::buttonFaceColour() { return GetSysColor(COLOR_BTNFACE); }

}  // namespace tk
