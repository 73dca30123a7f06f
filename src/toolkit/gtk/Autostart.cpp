// Starting with the desktop: an XDG autostart entry, which desktops that
// follow the freedesktop.org rules run at log-in.
#include <glib.h>
#include <unistd.h>

#include <string>

#include "toolkit/gtk/Autostart.h"
#include "toolkit/gtk/GtkServices.h"
#include "toolkit/posix/FilePath.h"
#include "toolkit/posix/PosixFiles.h"

namespace tk::gtk {

namespace {

// Characters that make an argument of an Exec key need double quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

// A string value of the file: a backslash is written twice.
std::string stringValue(const std::string& text) {
    std::string value;
    for (char c : text) {
        if (c == '\\') value += c;
        value += c;
    }
    return value;
}

}  // namespace

std::string execArgument(const std::string& argument) {
    std::string quoted;
    if (argument.find_first_of(kReserved) == std::string::npos) {
        quoted = argument;
    } else {
        quoted = "\"";
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
            quoted += c;
        }
        quoted += '"';
    }
    // A per cent sign alone would start a field code.
    std::string value;
    for (char c : quoted) {
        if (c == '%') value += c;
        value += c;
    }
    return stringValue(value);
}

std::string autostartEntry(const std::string& program, const std::string& icon) {
    std::string entry = "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Orvelle\n"
                        "Comment=A planet on the desktop\n"
                        "Exec=" + execArgument(program) + "\n";
    if (!icon.empty()) entry += "Icon=" + stringValue(icon) + "\n";
    entry += "Terminal=false\n"
             "X-GNOME-Autostart-enabled=true\n";
    return entry;
}

std::string autostartFile() { return std::string(g_get_user_config_dir()) + "/autostart/orvelle.desktop"; }

}  // namespace tk::gtk

namespace tk {

// Turned off, the entry goes: a desktop offers no emptied entry as Windows
// keeps an emptied value.
void GtkServices::setStartWithSystem(bool on, const std::string& program) {
    const std::string file = gtk::autostartFile();
    if (!on) {
        unlink(file.c_str());
        return;
    }
    const std::string folder = file.substr(0, file.rfind('/'));
    if (!posix::createPrivateFolders(folder)) return;
    const std::unique_ptr<FileLock> lock = posix::lockFile(file, 1000, nullptr);
    if (!lock) return;
    const std::string programPath = posix::toFileSystemPath(program);
    const std::string icon = programPath.substr(0, programPath.rfind('/')) + "/Resources/images/Orvelle.png";
    posix::replaceFile(file, gtk::autostartEntry(programPath, posix::fileExists(icon) ? icon : ""));
}

}  // namespace tk
