// The tab pictures of the window's theme, and the About tab's version and text.
#include "Version.h"
#include "platform/FileHelpers.h"
#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsTabs.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

// The order in which the pictures of a set are loaded.
constexpr const char* pictureOrder[] = {"config", "general", "position", "fonts",
                                        "development", "sounds", "window", "about"};

}  // namespace

// A picture file that is missing leaves its control as it was.
void planetPrefs::setIconImages(const std::string& shade) {
    const std::string procedure = shade == "dark" ? "setIconImagesDark" : "setIconImagesLight";
    tk::trapped(procedure.c_str(), prefsLabel, [&] {
        const std::string folder = tk::services().programFolder() + "\\resources\\images\\";
        for (const char* name : pictureOrder) {
            const TabSpec& tab = *findTab(name);
            const std::string file = folder + tab.picturePrefix + shade + "-" + std::to_string(iconResolution) + ".jpg";
            if (fFExists(file)) picture(tab.normalPicture).load(file);
        }
        for (const char* name : pictureOrder) {
            const TabSpec& tab = *findTab(name);
            const std::string file = folder + tab.picturePrefix + shade + "-600-clicked.jpg";
            if (fFExists(file)) picture(tab.pressedPicture).load(file);
        }
    });
}

void planetPrefs::loadPrefsAboutText() {
    tk::trapped("loadPrefsAboutText", prefsLabel, [this] {
        // One label, so the numbers read as one version at any font and dpi.
        label("lblVersionNumbers")
            .setCaption(std::to_string(ORVELLE_VERSION_MAJOR) + "." + std::to_string(ORVELLE_VERSION_MINOR) + "." +
                        std::to_string(ORVELLE_VERSION_PATCH));
        LoadFileToTB(text("txtAboutText"), tk::services().programFolder() + "\\resources\\txt\\about.txt", false);
    });
}
