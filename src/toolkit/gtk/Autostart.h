#pragma once
// The XDG autostart entry that starts the program with the desktop.
#include <string>

namespace tk::gtk {

// One argument of an Exec key, quoted and escaped as the desktop-entry rules ask.
std::string execArgument(const std::string& argument);
// The entry's text for `program` (a file system path); no Icon key when `icon` is empty.
std::string autostartEntry(const std::string& program, const std::string& icon);
// $XDG_CONFIG_HOME/autostart/orvelle.desktop
std::string autostartFile();

}  // namespace tk::gtk
