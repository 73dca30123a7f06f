/*
 * Appends one timestamp line, in microseconds since 1970, to the file named by the environment the
 * first time a frame is reported in the process. Systems without the precise clock fall back to
 * the coarse one.
 */
#include "toolkit/win32/FirstFrameReport.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace tk {

namespace {

// Wine and Windows 8 and later have the precise clock; older loaders only the
// coarse one.
unsigned long long nowFileTime() {
    using PreciseFn = void(WINAPI*)(LPFILETIME);
    // Looked up once per process; a null result selects the coarse clock below.
    static const auto precise = reinterpret_cast<PreciseFn>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    FILETIME now{};
    if (precise)
        precise(&now);
    else
        GetSystemTimeAsFileTime(&now);
    return (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

}  // namespace

void reportFirstFrame() {
    // Set before any check, so an unset variable or a failed open also ends reporting for the rest
    // of the process.
    static bool reported = false;
    if (reported) return;
    reported = true;
    const unsigned long long now = nowFileTime();
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ORVELLE_FIRST_FRAME_FILE", path, MAX_PATH);
    // Zero means the variable is unset. A result of MAX_PATH or more is the buffer size needed
    // rather than a path that fit, so nothing is written.
    if (length == 0 || length >= MAX_PATH) return;
    constexpr unsigned long long epochIn1601 = 116444736000000000ULL;  // 1970-01-01 in 100 ns steps
    // Dividing by 10 turns 100 ns steps into microseconds.
    const std::string line = std::to_string((now - epochIn1601) / 10) + "\n";
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace tk
