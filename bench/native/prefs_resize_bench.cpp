// One corner-resize step of the preferences window on the headless backend:
// the window's size changes as a drag reports it, every control moves and
// takes its scaled font, and the tab pictures switch at their width steps
// (the heights cycle across three steps).
#include <benchmark/benchmark.h>

#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "support/Harness.h"

namespace {

void PrefsResizeStep(benchmark::State& state) {
    Harness h;
    h.startWith("lastSelectedTab=about\r\n");
    makeProgramPreferencesAvailable();
    planetPrefs& prefs = *loadedPreferencesWindow();
    prefs.check("chkEnableResizing").userClick();
    // Outer heights in twips whose widths fall at pictures 600, 730 and 834.
    const int heights[] = {11055, 13266, 15000, 13266};
    size_t step = 0;
    for (auto _ : state) {
        const int height = heights[step++ % std::size(heights)];
        prefs.userResized(prefs.width() + 150, height);
    }
    state.counters["controls"] = static_cast<double>(prefs.controls().size());
}

}  // namespace

BENCHMARK(PrefsResizeStep)->Unit(benchmark::kMicrosecond);
