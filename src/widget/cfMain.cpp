#include "widget/cfMain.h"

#include "about/cwAbout.h"
#include "platform/FileHelpers.h"
#include "settings/ProcessRecord.h"
#include "settings/ProgramCommands.h"
#include "settings/SettingsFile.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/Text.h"
#include "widget/ApplySettings.h"
#include "widget/WidgetObjects.h"
#include "widget/cwPlanet.h"

namespace {
constexpr const char* label = "Class Module cfMain";
}  // namespace

void cfMain::InitAndShowAsFreeForm(int x, int y, int, int, const std::string& Caption) {
    tk::trapped("InitAndShowAsFreeForm", label, [&] {
        planetForm = std::make_unique<tk::WidgetForm>(Caption, 1200, 1200);
        planetForm->onDblClick = [this](tk::Modifiers keys) { planetForm_DblClick(keys); };
        planetForm->onMouseMove = [this](tk::MouseButtons held, tk::Modifiers keys, double px, double py) {
            planetForm_MouseMove(held, keys, px, py);
        };
        planetForm->onKeyDown = [this](tk::Key key, tk::Modifiers keys) { planetForm_KeyDown(key, keys); };
        planetForm->onMouseUp = [this](tk::MouseButton button, tk::Modifiers keys, double px, double py) {
            planetForm_MouseUp(button, keys, px, py);
        };
        // Closed from outside (Alt+F4, the task manager): close as the menu's "Close Widget" does.
        planetForm->onClose = [] { programCommands().closeWidget(); };
        objects().planetWidget = &planetForm->addWidget<cwPlanet>("planet widget", 0, 0, 1000, 1000);
        planetForm->move(x, y);
        planetForm->load();
        setWindowZordering();

        aboutForm = std::make_unique<tk::WidgetForm>(Caption, 350, 675);
        objects().aboutWidget = &aboutForm->addWidget<cwAbout>("about", 0, 0, 470, 670);
    });
}

void cfMain::planetForm_MouseMove(tk::MouseButtons Button, tk::Modifiers, double x, double y) {
    tk::trapped("planetForm_MouseMove", label, [&] {
        if (planetWidget().Locked()) return;
        if (settings().ignoreMouse == "1") return;
        if (!Button.any()) {
            grabPointX = static_cast<float>(x), grabPointY = static_cast<float>(y);
            return;
        }
        planetForm->move(static_cast<int>(planetForm->left() + x - grabPointX),
                         static_cast<int>(planetForm->top() + y - grabPointY));
    });
}

CommandLineParts splitCommandLine(const std::string& command) {
    std::string text = tk::trimBlanks(command);
    CommandLineParts parts;
    size_t end;
    if (!text.empty() && text[0] == '"') {
        end = text.find('"', 1);
        parts.program = text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
        end = end == std::string::npos ? text.size() : end + 1;
    } else {
        end = text.find_first_of(" \t");
        if (end == std::string::npos) end = text.size();
        parts.program = text.substr(0, end);
    }
    parts.parameters = tk::trimBlanks(text.substr(end));
    return parts;
}

namespace {

// The two variables the command may name, in lower case only.
std::string expandFolders(std::string text) {
    if (text.find("%userprofile%") != std::string::npos)
        text = tk::replaceAll(text, "%userprofile%", tk::services().environmentVariable("USERPROFILE"));
    if (text.find("%systemroot%") != std::string::npos)
        text = tk::replaceAll(text, "%systemroot%", tk::services().environmentVariable("SYSTEMROOT"));
    return text;
}

}  // namespace

void cfMain::planetForm_DblClick(tk::Modifiers keys) {
    tk::ResumeNext next{"planetForm_DblClick", label};
    WidgetSettings& s = settings();
    if (tk::trimLeadingSpaces(s.dblClickCommand).empty()) return;
    const std::string folder = tk::services().programFolder();
    // The keys held during the double-click decide. The planet may not have
    // had the keyboard when Shift went down or came up (what the last
    // double-click opened took it), so what key events said could be stale.
    if (keys.shift) {
        next([&] { tk::services().openDocument(s.openFile, planetForm->handle(), folder); });
        return;
    }
    // The first token is the program and the rest its parameters. It is split
    // before the folders are put in, so a folder with blanks stays one token;
    // a whole unquoted text that names a file is one program with blanks in its path.
    tk::CommandLine command;
    command.folder = folder;
    command.elevated = true;
    next([&] {
        CommandLineParts parts = splitCommandLine(s.dblClickCommand);
        command.program = expandFolders(parts.program);
        command.parameters = expandFolders(parts.parameters);
        const std::string whole = expandFolders(tk::trimBlanks(s.dblClickCommand));
        if (!command.parameters.empty() && whole[0] != '"' && fFExists(whole)) {
            command.program = whole;
            command.parameters.clear();
        }
    });
    next([&] { tk::services().runCommandLine(command, planetForm->handle()); });
}

void cfMain::planetForm_KeyDown(tk::Key KeyCode, tk::Modifiers Shift) {
    tk::trapped("planetForm_KeyDown", label, [&] { getkeypress(KeyCode, Shift); });
}

void getkeypress(tk::Key KeyCode, tk::Modifiers) {
    tk::trapped("getkeypress", "Module module1", [&] {
        if (KeyCode == tk::Key::F5) programCommands().reloadWidget();
    });
}


void cfMain::planetForm_MouseUp(tk::MouseButton, tk::Modifiers, double, double) {
    tk::ResumeNext next{"planetForm_MouseUp", label};
    bool locked = false, prefsVisible = false;
    next([&] { locked = planetWidget().Locked(); });
    if (locked) return;
    next([&] { prefsVisible = programCommands().preferencesShowing(); });
    if (prefsVisible) return;
    storePlanetPosition(next);
}

void storePlanetPosition(tk::ResumeNext& next) {
    WidgetSettings& s = settings();
    next([&] { s.maximiseFormX = tk::numberTextSingle(planetForm().left()); });
    next([&] { s.maximiseFormY = tk::numberTextSingle(planetForm().top()); });
    // One write: a reader never sees the new left edge beside the old top.
    next([&] {
        sPutINISettings(s.settingsSection, {{"maximiseFormX", s.maximiseFormX}, {"maximiseFormY", s.maximiseFormY}},
                        s.settingsFile);
    });
}
