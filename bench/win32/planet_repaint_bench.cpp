// One repaint of the planet (GDI+ drawing and UpdateLayeredWindow) at three
// sizes on the Win32 backend, with the ratio of presented pixels to the
// picture's bounding box counted from the window origin, and the cost of a
// small repaint against a full-size one.
// Usage: planet_repaint_bench.exe C:\path\to\Orvelle.png
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <string>

#include "toolkit/ImageList.h"
#include "toolkit/Retired.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"
#include "widget/cwPlanet.h"

namespace {

void pumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    tk::releaseRetired();
}

double seconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Figures {
    double microseconds = 0;
    int repaints = 0;
    double presented = 0, box = 0;
};

// Repaints until both a minimum count and a minimum time are reached, so fast
// and slow sizes alike are measured over enough runs to be steady.
Figures measure(tk::WidgetForm& form, cwPlanet& planet, double zoom) {
    planet.Zoom(zoom);
    for (int i = 0; i < 5; ++i) form.paint();  // warm-up: surface, picture copies, caches
    pumpPending();

    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    Figures f;
    do {
        form.paint();
        ++f.repaints;
        QueryPerformanceCounter(&now);
    } while (f.repaints < 30 || seconds(start, now, frequency) < 1.0);
    f.microseconds = seconds(start, now, frequency) * 1e6 / f.repaints;

    const tk::RectF box = form.paintedBounds();
    f.box = std::ceil(box.right) * std::ceil(box.bottom);
    f.presented = static_cast<double>(form.surfaceWidth()) * form.surfaceHeight();
    return f;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: planet_repaint_bench picture.png\n");
        return 2;
    }
    tk::Win32Services services;
    tk::Win32Windows windows;
    try {
        tk::imageList().add("planet", tk::toUtf8(argv[1]));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "planet_repaint_bench: %s\n", error.what());
        return 2;
    }

    bool ok = true;
    {
        tk::WidgetForm form("planet Widget", 1200, 1200);
        cwPlanet& planet = form.addWidget<cwPlanet>("planet widget", 0, 0, 1000, 1000);
        planet.opacity(1);
        form.show();
        pumpPending();

        std::printf("%-6s %12s %9s %12s %12s %7s\n", "zoom", "us/repaint", "repaints", "presented_px", "box_px",
                    "ratio");
        const double zooms[] = {0.05, 0.25, 1.2};
        double micro[3] = {};
        for (int i = 0; i < 3; ++i) {
            const Figures f = measure(form, planet, zooms[i]);
            micro[i] = f.microseconds;
            const double ratio = f.box > 0 ? f.presented / f.box : 0;
            std::printf("%-6.2f %12.1f %9d %12.0f %12.0f %7.3f\n", zooms[i], f.microseconds, f.repaints,
                        f.presented, f.box, ratio);
            if (!(ratio <= 1.2)) ok = false;
        }
        const double cost = micro[1] / micro[2];
        std::printf("cost ratio t(0.25)/t(1.2) = %.3f (target <= 0.2)\n", cost);
        std::printf("presented/box <= 1.2 at every zoom: %s\n", ok ? "yes" : "no");
        std::fflush(stdout);
        form.unload();
        pumpPending();
    }
    return 0;
}
