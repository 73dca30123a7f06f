// Runs the real start-up, then reloads the widget 100 times from inside the
// message loop, as the menu's reload does, and checks that nothing builds up:
// GDI and USER objects, kernel handles, the windows of this thread and private
// memory after 100 reloads against the figures after 10. One line per check,
// then a summary; the exit status is non-zero when any check fails.
//
// It needs its pictures beside it and a settings file that skips the first-run
// window (reload-loop.sh lays both out). A message box would block the loop:
// one that appears is reported as a failure and dismissed.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "Checks.h"
#include "lifecycle/Main.h"
#include "lifecycle/Shutdown.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"
#include "widget/WidgetObjects.h"

namespace {

constexpr int kWarmReloads = 10, kReloads = 100;
constexpr long kObjectSlack = 2;
constexpr double kMemorySlackBytes = 2.0 * 1024 * 1024;

using checks::check;

BOOL CALLBACK countWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<long*>(count);
    EnumChildWindows(window, countWindow, count);
    return TRUE;
}

// Wine counts none of GDI objects, USER objects and handles (it answers 0):
// then they are counted here. Wine takes a bare table index as a GDI or USER
// handle, so every slot of its tables can be asked about.
long gdiObjects() {
    const long counted = static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    if (counted > 0) return counted;
    long found = 0;
    for (UINT_PTR index = 1; index < 0x10000; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++found;
    return found;
}

long userObjects() {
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

long kernelHandles() {
    DWORD counted = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &counted) && counted > 0) return static_cast<long>(counted);
    long found = 0;
    DWORD flags = 0;
    for (UINT_PTR value = 4; value < 0x10000; value += 4)
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++found;
    return found;
}

// Committed private pages, walked the same way on every system.
double privateBytes() {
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

struct Sample {
    long gdi = 0, user = 0, handles = 0, windows = 0;
    double workingSet = 0, privateBytes = 0;
    bool planetShown = false;
    HWND planetWindow = nullptr;
};

Sample sample() {
    Sample s;
    s.gdi = gdiObjects();
    s.user = userObjects();
    s.handles = kernelHandles();
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&s.windows));
    PROCESS_MEMORY_COUNTERS memory{};
    if (GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof(memory)))
        s.workingSet = static_cast<double>(memory.WorkingSetSize);
    s.privateBytes = privateBytes();
    const tk::WidgetForm* planet = objects().widgetHost.planetForm.get();
    HWND window = planet ? reinterpret_cast<HWND>(planet->handle()) : nullptr;
    s.planetShown = planet && planet->visible() && window && IsWindowVisible(window);
    s.planetWindow = window;
    return s;
}

void print(const char* when, const Sample& s) {
    std::printf("after %s: GDI %ld, USER %ld, handles %ld, windows %ld, working set %.0f KB, private %.0f KB\n", when,
                s.gdi, s.user, s.handles, s.windows, s.workingSet / 1024, s.privateBytes / 1024);
    std::fflush(stdout);
}

// ---------------------------------------------------------------- message boxes

int boxesSeen = 0;
std::string firstBox;

BOOL CALLBACK dismissBox(HWND window, LPARAM found) {
    wchar_t className[16] = L"";
    GetClassNameW(window, className, 16);
    if (!IsWindowVisible(window) || std::wstring(className) != L"#32770") return TRUE;
    wchar_t title[256] = L"", text[1024] = L"";
    GetWindowTextW(window, title, 256);
    GetDlgItemTextW(window, 0xFFFF, text, 1024);  // a message box's text control
    if (boxesSeen++ == 0) firstBox = tk::toUtf8(title) + ": " + tk::toUtf8(text);
    ++*reinterpret_cast<int*>(found);
    // The answer that goes on quietly: OK, or No for a question.
    PostMessageW(window, WM_COMMAND, GetDlgItem(window, IDNO) ? IDNO : IDOK, 0);
    return TRUE;
}

// ---------------------------------------------------------------- the driver

int reloads = 0;
bool reloading = false;
Sample warm, last;

// A thread timer: WM_TIMER comes only when no other message waits, so each
// tick finds the previous reload painted and its old forms released. Modal
// loops (a message box) dispatch it too, which is how a box is caught.
VOID CALLBACK drive(HWND, UINT, UINT_PTR id, DWORD) {
    int boxes = 0;
    EnumThreadWindows(GetCurrentThreadId(), dismissBox, reinterpret_cast<LPARAM>(&boxes));
    // Not while a box is up, nor inside a reload or a start-up still running.
    if (boxes > 0 || reloading || !tk::services().isLoopRunning()) return;
    if (reloads == kWarmReloads) warm = sample();
    if (reloads == kReloads) {
        last = sample();
        KillTimer(nullptr, id);
        PostQuitMessage(0);
        return;
    }
    reloading = true;
    reloadWidget();
    ++reloads;
    reloading = false;
}

}  // namespace

int wmain() {
    tk::Win32Services services;  // first, as the product does
    tk::Win32Windows windows;
    SetTimer(nullptr, 0, 20, drive);
    Main();  // returns when the driver ends the message loop

    check("start-up and 100 reloads run to the end", reloads == kReloads, std::to_string(reloads) + " reloads");
    check("no message box appears", boxesSeen == 0,
          boxesSeen == 0 ? "" : std::to_string(boxesSeen) + " boxes, the first: " + firstBox);
    print("10 reloads", warm);
    print("100 reloads", last);
    check("the planet is shown after the reloads", warm.planetShown && last.planetShown);
    check("each reload builds the planet window anew", warm.planetWindow != last.planetWindow);
    // A figure of 0 would make its check below pass whatever leaks.
    check("every figure is measured", warm.gdi > 0 && warm.user > 0 && warm.handles > 0 && warm.windows > 0 &&
                                          warm.privateBytes > 0);
    auto notAbove = [](const char* what, long before, long after) {
        check(std::string(what) + " after 100 reloads are not above those after 10", after <= before + kObjectSlack,
              std::to_string(before) + " -> " + std::to_string(after));
    };
    notAbove("GDI objects", warm.gdi, last.gdi);
    notAbove("USER objects", warm.user, last.user);
    notAbove("kernel handles", warm.handles, last.handles);
    notAbove("windows of this thread", warm.windows, last.windows);
    const double grown = last.privateBytes - warm.privateBytes;
    check("private memory grows by less than 2 MB over 90 reloads", grown < kMemorySlackBytes,
          std::to_string(static_cast<long>(grown / 1024)) + " KB");

    // Everything goes before the backends it needs.
    unloadAllForms(false);
    tk::releaseRetired();
    return checks::summary();
}
