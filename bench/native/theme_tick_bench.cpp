// The automatic theme's timer tick on the headless backend. A tick that finds
// the system's button face as it was must cost next to nothing (it runs every
// ten seconds for as long as the window is loaded); a tick that finds a change
// re-skins the whole window and is measured beside it for scale.
#include <benchmark/benchmark.h>

#include "prefs/PlanetPrefs.h"
#include "prefs/Preferences.h"
#include "support/Harness.h"

namespace {

constexpr unsigned modernFace = 0xF0F0F0, classicFace = 13160660;

planetPrefs& automaticMode(Harness& h) {
    h.startWith("");
    makeProgramPreferencesAvailable();
    planetPrefs& prefs = *loadedPreferencesWindow();
    h.services.buttonFace = modernFace;
    prefs.mnuAuto_Click();
    return prefs;
}

void ThemeTickNoChange(benchmark::State& state) {
    Harness h;
    planetPrefs& prefs = automaticMode(h);
    for (auto _ : state) prefs.themeTimer.tick();
}

// Each iteration flips the button face, so every tick re-skins.
void ThemeTickChange(benchmark::State& state) {
    Harness h;
    planetPrefs& prefs = automaticMode(h);
    bool classic = false;
    for (auto _ : state) {
        classic = !classic;
        h.services.buttonFace = classic ? classicFace : modernFace;
        prefs.themeTimer.tick();
    }
}

}  // namespace

BENCHMARK(ThemeTickNoChange);
BENCHMARK(ThemeTickChange)->Unit(benchmark::kMicrosecond);
