#pragma once
// Drives the whole program on the headless backend: a temporary roaming folder,
// the repository's assets as the program folder, a virtual clock.
#include <filesystem>
#include <string>

#include "toolkit/headless/HeadlessServices.h"
#include "toolkit/headless/HeadlessWindows.h"

class cwPlanet;
namespace tk {
class WidgetForm;
}

class Harness {
public:
    Harness();
    ~Harness();

    tk::HeadlessServices services;
    tk::HeadlessWindows windows;
    std::filesystem::path root;      // temporary, removed afterwards
    std::filesystem::path appData;   // what the shell calls the roaming folder

    std::filesystem::path settingsFolder() const { return appData / "Orvelle"; }
    std::filesystem::path settingsPath() const { return settingsFolder() / "settings.ini"; }
    std::string windowsPath(const std::filesystem::path& path) const;  // with backslashes

    // Writes settings.ini (creating its folder) before a start.
    void writeSettings(const std::string& text);
    std::string settingsText() const;
    std::string key(const std::string& name) const;  // as read back from the file

    // Runs the program's start-up as Orvelle.exe would with these arguments.
    // Returns false when the process ended inside it.
    bool start(const std::string& arguments = "");
    // Starts after the first run, with these "key=value\r\n" lines in the file.
    void startWith(const std::string& lines);
    void advance(long long ms);
    void pump();  // paints and releases what was unloaded

    cwPlanet& planet();
    tk::WidgetForm& planetForm();
    tk::WidgetForm& aboutForm();

    // A right-click on the planet choosing the named item ("" dismisses).
    void chooseFromMenu(const std::string& itemName);
    void answerNextMessageBox(tk::MsgAnswer answer) { services.scriptedAnswers.push_back(answer); }
    size_t messageCount() const { return services.messageBoxes.size(); }
    const std::string& lastMessage() const { return services.messageBoxes.back().text; }
};
