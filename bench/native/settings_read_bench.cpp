// Reading every key of a 10 MB settings file at start-up, on the headless
// backend, beside reading its bytes once: the reader's cost above that floor is
// what parsing and the key lookups add. The extra lines sit in the program's
// own section (every lookup in it used to pass them all) or in another section
// (which a lookup skips).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/WidgetSettings.h"
#include "toolkit/headless/HeadlessServices.h"

namespace {

namespace fs = std::filesystem;

enum Layout { InOwnSection, InOtherSection };

// A settings file as a returning user has it, after about 10 MB of other lines.
class LargeSettingsFile {
public:
    explicit LargeSettingsFile(Layout layout) {
        char pattern[] = "/tmp/orvelle-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        path = (folder_ / "settings.ini").string();
        std::string text = layout == InOwnSection ? "[Software\\Orvelle]\r\n" : "[Other]\r\n";
        for (int i = 0; text.size() < 10'000'000; ++i)
            text += "padding" + std::to_string(i) + "=the quick brown fox jumps over the lazy dog\r\n";
        if (layout == InOtherSection) text += "[Software\\Orvelle]\r\n";
        text += "firstTimeRun=false\r\ngaugeSize=25\r\nopacity=100\r\nmaximiseFormX=100\r\nmaximiseFormY=100\r\n"
                "windowLevel=1\r\nenableTooltips=1\r\n";
        std::ofstream(path, std::ios::binary) << text;
    }
    ~LargeSettingsFile() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string path;

private:
    fs::path folder_;
};

void ReadBytesOnce(benchmark::State& state) {
    tk::HeadlessServices services;
    const LargeSettingsFile file(InOwnSection);
    for (auto _ : state) benchmark::DoNotOptimize(services.readFile(file.path));
}

void ReadSettingsFile(benchmark::State& state) {
    tk::HeadlessServices services;
    const LargeSettingsFile file(static_cast<Layout>(state.range(0)));
    WidgetSettings settings;
    for (auto _ : state) readSettingsFile(settings, settings.settingsSection, file.path);
    if (settings.opacity != "100") state.SkipWithError("the keys were not read");
}

}  // namespace

BENCHMARK(ReadBytesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSettingsFile)->Arg(InOwnSection)->Arg(InOtherSection)->ArgName("layout")->Unit(benchmark::kMillisecond);
