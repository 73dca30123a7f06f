// Reading every key of a settings file against reading its bytes once, on the
// Win32 backend: the reader's cost above the floor is what parsing adds.
// Usage: settings_read_bench.exe C:\path\to\settings.ini
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "settings/WidgetSettings.h"
#include "toolkit/Services.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"

namespace {

double nowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Median of at least three runs, or of as many as fit in about ten seconds.
double medianMs(const std::function<void()>& work) {
    std::vector<double> times;
    double spent = 0;
    do {
        const double start = nowMs();
        work();
        times.push_back(nowMs() - start);
        spent += times.back();
    } while (times.size() < 3 || (times.size() < 9 && spent < 10000));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: settings_read_bench settings.ini\n");
        return 2;
    }
    tk::Win32Services services;
    const std::string file = tk::toUtf8(argv[1]);
    size_t bytes = 0;
    const double readOnce = medianMs([&] { bytes = tk::services().readFile(file).value_or("").size(); });
    WidgetSettings settings;
    const double readSettings =
        medianMs([&] { readSettingsFile(settings, settings.settingsSection, file); });
    std::printf("settings file of %.1f MB: reading its bytes once %.1f ms, readSettingsFile %.1f ms (%.1fx)\n",
                static_cast<double>(bytes) / 1048576, readOnce, readSettings, readSettings / readOnce);
    return 0;
}
