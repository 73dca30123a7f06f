// Opening the preferences window on the headless backend, as the menu's
// "Widget Preferences" does: the load sequence, every control created and
// filled, the tab pictures read. The window is unloaded between iterations,
// outside the timing, so each opening loads it afresh.
#include <benchmark/benchmark.h>

#include "prefs/Preferences.h"
#include "support/Harness.h"
#include "toolkit/Retired.h"

namespace {

void PrefsOpen(benchmark::State& state) {
    Harness h;
    h.startWith("");
    for (auto _ : state) {
        makeProgramPreferencesAvailable();
        state.PauseTiming();
        unloadPreferences();
        tk::releaseRetired();
        state.ResumeTiming();
    }
    makeProgramPreferencesAvailable();
    state.counters["controls"] = h.windows.formCounts.liveControls;
}

}  // namespace

BENCHMARK(PrefsOpen)->Unit(benchmark::kMillisecond);
