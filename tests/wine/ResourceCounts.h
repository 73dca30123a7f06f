#pragma once
// What a Windows test program counts to show that nothing builds up over many
// cycles: GDI and USER objects, kernel handles, this thread's windows and
// private memory, counted the same way on Windows and under Wine.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "Checks.h"
#include "toolkit/win32/WideText.h"

namespace counts {

inline BOOL CALLBACK countWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(window, countWindow, count);
    return TRUE;
}

// Wine counts none of GDI objects, USER objects and handles (it answers 0):
// then they are counted here. Wine takes a bare table index as a GDI or USER
// handle, so every slot of its tables can be asked about.
inline long gdiObjects() {
    const long counted = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    if (counted > 0) return counted;
    long found = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++found;
    return found;
}

inline long userObjects() {
    const long counted = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    if (counted > 0) return counted;
    long found = 0;
    for (UINT_PTR index = 0x20; index < 0x10000; index += 2) {
        HWND window = reinterpret_cast<HWND>(index);
        DWORD process = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId())
            ++found;
        else if (IsMenu(reinterpret_cast<HMENU>(index)))
            ++found;
    }
    return found;
}

inline long kernelHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted > 0) return static_cast<long>(counted);
    long found = 0;
    DWORD flags = 0;
    for (UINT_PTR value = 4; value < 0x10000; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++found;
    return found;
}

// Committed private pages, walked the same way on every system.
inline double privateBytes() {
    double total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += static_cast<double>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

struct Resources {
    long gdi = 0, user = 0, handles = 0, windows = 0;
    double workingSet = 0, privateBytes = 0;
};

inline Resources measure() {
    Resources r;
    r.gdi = gdiObjects();
    r.user = userObjects();
    r.handles = kernelHandles();
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&r.windows));
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory)))
        r.workingSet = static_cast<double>(memory.WorkingSetSize);
    r.privateBytes = privateBytes();
    return r;
}

inline void print(const char* when, const Resources& r) {
    std::printf("after %s: GDI %ld, USER %ld, handles %ld, windows %ld, working set %.0f KB, private %.0f KB\n", when,
                r.gdi, r.user, r.handles, r.windows, r.workingSet / 1024, r.privateBytes / 1024);
    std::fflush(stdout);
}

// Objects may move by this much between two samples without counting as growth.
constexpr long kObjectSlack = 2;
constexpr double kMemorySlackBytes = 2.0 * 1024 * 1024;

// Checks that nothing grew from the sample after the warm-up to the last one.
inline void checkFlat(const char* cycles, const Resources& warm, const Resources& last) {
    // A figure of 0 would make its check below pass whatever leaks.
    checks::check("every figure is measured", warm.gdi > 0 && warm.user > 0 && warm.handles > 0 && warm.windows > 0 &&
                                                  warm.privateBytes > 0);
    auto notAbove = [cycles](const char* what, long before, long after) {
        checks::check(std::string(what) + " after " + cycles + " are not above those after the warm-up",
                      after <= before + kObjectSlack, std::to_string(before) + " -> " + std::to_string(after));
    };
    notAbove("GDI objects", warm.gdi, last.gdi);
    notAbove("USER objects", warm.user, last.user);
    notAbove("kernel handles", warm.handles, last.handles);
    notAbove("windows of this thread", warm.windows, last.windows);
    const double grown = last.privateBytes - warm.privateBytes;
    checks::check(std::string("private memory grows by less than 2 MB over ") + cycles, grown < kMemorySlackBytes,
                  std::to_string(static_cast<long>(grown / 1024)) + " KB");
}

// Message boxes would block a driven loop: each one is recorded and answered
// with what goes on quietly (OK, or No for a question).
struct BoxWatch {
    int seen = 0;
    std::string first;
};

inline BOOL CALLBACK dismissBox(HWND window, LPARAM watchPointer) {
    auto& watch = *reinterpret_cast<BoxWatch*>(watchPointer);
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    if (!IsWindowVisible(window) || std::wstring(className) != L"#32770") return TRUE;
    wchar_t title[256] = L"", text[1024] = L"";
    GetWindowTextW(window, title, 256);
    GetDlgItemTextW(window, 0xFFFF, text, 1024);  // a message box's text control
    if (watch.seen++ == 0) watch.first = tk::toUtf8(title) + ": " + tk::toUtf8(text);
    PostMessageW(window, WM_COMMAND, GetDlgItem(window, IDNO) ? IDNO : IDOK, 0);
    return TRUE;
}

// Answers the boxes now up; true when there were any.
inline bool dismissMessageBoxes(BoxWatch& watch) {
    const int before = watch.seen;
    EnumThreadWindows(GetCurrentThreadId(), dismissBox, reinterpret_cast<LPARAM>(&watch));
    return watch.seen > before;
}

}  // namespace counts
