// One repaint (draw and present) of the planet at three sizes on the headless
// backend, with the ratio of presented pixels to the picture's bounding box
// counted from the window origin.
#include <benchmark/benchmark.h>

#include <cmath>

#include "toolkit/ImageList.h"
#include "toolkit/headless/HeadlessServices.h"
#include "toolkit/headless/HeadlessWindows.h"
#include "widget/cwPlanet.h"

namespace {

void PlanetRepaint(benchmark::State& state) {
    const double zoom = state.range(0) / 100.0;
    tk::HeadlessServices services;
    tk::HeadlessWindows windows;
    tk::imageList().add("planet", std::string(ORVELLE_SOURCE_DIR) + "/assets/Resources/images/Orvelle.png");
    tk::WidgetForm form("planet Widget", 1200, 1200);
    cwPlanet& planet = form.addWidget<cwPlanet>("planet widget", 0, 0, 1000, 1000);
    planet.Zoom(zoom);
    planet.opacity(1);
    form.load();
    for (auto _ : state) form.paint();
    const tk::RectF box = form.paintedBounds();
    const double boxPixels = std::ceil(box.right) * std::ceil(box.bottom);
    state.counters["presented_px"] = form.surfaceWidth() * form.surfaceHeight();
    state.counters["box_px"] = boxPixels;
    state.counters["ratio"] = form.surfaceWidth() * form.surfaceHeight() / boxPixels;
}

}  // namespace

BENCHMARK(PlanetRepaint)->Arg(5)->Arg(25)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
