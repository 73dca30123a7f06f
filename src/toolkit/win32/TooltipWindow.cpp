// A tooltip window of its own for one parent window: balloon-shaped on
// request, with a title and icon, subclassing the parent to follow the mouse.
#include "toolkit/win32/Win32Windows.h"

#include <commctrl.h>

#include <climits>

#include "toolkit/win32/CommonControls.h"
#include "toolkit/win32/WideText.h"

namespace tk {

NativeHandle Win32Windows::createTooltipWindow(const TooltipWindowSpec& spec) {
    useCommonControls();
    DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX;
    if (spec.balloon) style |= TTS_BALLOON;
    // No owner: the tip stays usable whichever window the parent belongs to.
    HWND tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr, style, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance_, nullptr);
    if (!tip) return 0;
    HWND parent = reinterpret_cast<HWND>(spec.parent);
    std::wstring text = toWideCrLf(spec.text);
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the control
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS | (spec.centred ? TTF_CENTERTIP : 0);
    tool.hwnd = parent;
    tool.uId = reinterpret_cast<UINT_PTR>(parent);
    tool.hinst = instance_;
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // The text comes with its line breaks; without a width the control would
    // show it on one line.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
    if (spec.backColour) SendMessageW(tip, TTM_SETTIPBKCOLOR, *spec.backColour, 0);
    if (spec.textColour) SendMessageW(tip, TTM_SETTIPTEXTCOLOR, *spec.textColour, 0);
    if (!spec.title.empty() || spec.icon != 0)
        SendMessageW(tip, TTM_SETTITLEW, static_cast<WPARAM>(spec.icon),
                     reinterpret_cast<LPARAM>(toWide(spec.title).c_str()));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(spec.displayTimeMs, 0));
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(spec.initialDelayMs, 0));
    return reinterpret_cast<NativeHandle>(tip);
}

void Win32Windows::destroyTooltipWindow(NativeHandle window) {
    HWND tip = reinterpret_cast<HWND>(window);
    if (IsWindow(tip)) DestroyWindow(tip);
}

}  // namespace tk
