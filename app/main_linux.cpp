// The Linux program's entry point: answer --help and --version without a
// display, install the GTK backends, then run the system.
#include <cstdio>
#include <optional>
#include <string_view>

#include "Version.h"
#include "lifecycle/Main.h"
#include "toolkit/gtk/GtkServices.h"
#include "toolkit/gtk/GtkWindows.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvelle [unhide]\n"
    "       orvelle --help | --version\n"
    "\n"
    "Puts a planet on your desktop; right-click it for its menu and preferences.\n"
    "\n"
    "  unhide      ask the running orvelle to show its planet again, then end\n"
    "  --help      print this help and end\n"
    "  --version   print the version and end\n"
    "\n"
    "Started while it runs, orvelle brings the running planet to the front and ends.\n"
    "GTK's own options, such as --display=DISPLAY, are taken too.\n"
    "Settings: $XDG_CONFIG_HOME/Orvelle/settings.ini (~/.config when it is unset).\n";

// The exit status when an option was answered; nothing when the program runs.
// The first option decides; any word that is not one is left to the system.
std::optional<int> answerOptions(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("orvelle %s\n", ORVELLE_VERSION_TEXT);
            return 0;
        }
        if (argument.starts_with('-')) {
            std::fprintf(stderr, "orvelle: unknown option %s\n\n%s", argv[i], kUsage);
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    tk::GtkServices::takeToolkitOptions(argc, argv);
    if (const std::optional<int> status = answerOptions(argc, argv)) return *status;
    tk::GtkServices services(argc, argv);  // it opens the display
    tk::GtkWindows windows;
    Main();
    return 0;
}
