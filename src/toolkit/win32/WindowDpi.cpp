/*
 * Resolution helpers for Win32 windows: newer user32 entry points are looked up by name at run
 * time, and the older calls are used when they are missing. Each lookup sits in a function-local
 * static, so GetProcAddress runs once per entry point. programIcon combines the icon-size system
 * metric at a resolution with a resource enumeration, and keeps one icon handle per pixel size.
 */
#include "toolkit/win32/WindowDpi.h"

#include <map>

namespace tk {

namespace {

template <class Fn>
Fn user32Function(const char* name) {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // Null when user32 is not loaded or lacks the name. The detour through void (*)() turns
    // FARPROC into the wanted pointer type without a direct cast between unrelated function types.
    return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name))) : nullptr;
}

int systemMetricAtDpi(int index, const Dpi& dpi) {
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn atDpi = user32Function<Fn>("GetSystemMetricsForDpi");
    // Only the vertical resolution is passed, since the call takes a single value.
    if (atDpi) return atDpi(index, static_cast<UINT>(dpi.y));
    return GetSystemMetrics(index);
}

struct IconRequest {
    int side;
    HICON icon;
};

// The name is good only inside the callback: the first icon is loaded here.
BOOL CALLBACK loadFirstIcon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR request) {
    auto& wanted = *reinterpret_cast<IconRequest*>(request);
    wanted.icon = static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, wanted.side, wanted.side, LR_DEFAULTCOLOR));
    // Returning FALSE stops the enumeration after the first name. EnumResourceNamesW then reports
    // a failure, and programIcon ignores it.
    return FALSE;
}

}  // namespace

void makeProcessDpiAware() {
    using ContextFn = BOOL(WINAPI*)(HANDLE);
    if (auto setContext = user32Function<ContextFn>("SetProcessDpiAwarenessContext")) {
        const auto perMonitorV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
        if (setContext(perMonitorV2)) return;
        // Already set (by the manifest) is as good as set here.
        if (GetLastError() == ERROR_ACCESS_DENIED) return;
    }
    using AwareFn = BOOL(WINAPI*)();
    // Fallback when the newer context call is missing or refused: system-wide awareness only.
    if (auto setAware = user32Function<AwareFn>("SetProcessDPIAware")) setAware();
}

Dpi windowDpi(HWND window, const Dpi& fallback) {
    using Fn = UINT(WINAPI*)(HWND);
    static const Fn forWindow = user32Function<Fn>("GetDpiForWindow");
    // A null window skips the call. A result of 0 means Windows could not say, which selects the
    // fallback.
    const UINT dpi = forWindow && window ? forWindow(window) : 0;
    if (dpi == 0) return fallback;
    return {static_cast<int>(dpi), static_cast<int>(dpi)};
}

RECT frameAtDpi(DWORD style, DWORD exStyle, const Dpi& dpi) {
    RECT r{0, 0, 0, 0};
    using Fn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const Fn atDpi = user32Function<Fn>("AdjustWindowRectExForDpi");
    // If the call is missing or fails, r may have been touched, so it is reset before the older
    // call, which ignores the resolution.
    if (!atDpi || !atDpi(&r, style, FALSE, exStyle, static_cast<UINT>(dpi.y))) {
        r = RECT{0, 0, 0, 0};
        AdjustWindowRectEx(&r, style, FALSE, exStyle);
    }
    return r;
}

HICON programIcon(bool small, const Dpi& dpi) {
    // Keyed by pixel side, so small and big icons at different resolutions get separate handles. A
    // null result is cached too, so a program without icons is searched only once per size.
    static std::map<int, HICON> loaded;
    const int side = systemMetricAtDpi(small ? SM_CXSMICON : SM_CXICON, dpi);
    auto known = loaded.find(side);
    if (known != loaded.end()) return known->second;
    IconRequest request{side, nullptr};
    EnumResourceNamesW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, loadFirstIcon,
                       reinterpret_cast<LONG_PTR>(&request));
    loaded[side] = request.icon;
    return request.icon;
}

}  // namespace tk
