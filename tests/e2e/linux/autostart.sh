#!/usr/bin/env bash
# Starting with the desktop: ticking "Run this widget at Windows Startup *" on
# the General tab writes the XDG autostart entry that starts this program at
# log-in, at once; unticking removes it, and Save keeps what the box says.
export E2E_TARGET=linux
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux autostart:"
entry="$XDG_CONFIG_HOME/autostart/orvelle.desktop"
program=$(readlink -f "$E2E_EXE")

# The value of a key of the entry's one group ("" when absent).
entry_get() { [ -f "$entry" ] && sed -n "s/^$1=//p" "$entry" | head -n 1; }
entry_there() { [ -f "$entry" ]; }
entry_gone() { [ ! -e "$entry" ]; }
# The program the desktop would start: the Exec key's one argument.
runs_this_program() { [ "$(entry_get Exec)" = "$program" ]; }
has_its_icon() { local icon; icon=$(entry_get Icon); [ -n "$icon" ] && [ -f "$icon" ]; }
launchable() {
  [ "$(entry_get Type)" = Application ] && [ "$(entry_get Name)" = Orvelle ] &&
    [ "$(entry_get Terminal)" = false ] && [ "$(entry_get X-GNOME-Autostart-enabled)" = true ]
}
click_startup_box() { click_at_twips 3400 2100; }

write_settings firstTimeRun=false startup=0 gaugeSize=10 "maximiseFormX= 1250" "maximiseFormY= 20"
start_app
require_app_window
check "starting writes no autostart entry" entry_gone
check "the planet's menu, Widget Preferences, opens the window" \
  choose_from_planet_menu 10 prefs_shown Down Down Return
check "it opens on the General tab" e2e_wait 10 ini_is lastSelectedTab general
window_settles

click_startup_box
check "ticking the Auto Start box stores startup=1" e2e_wait 5 ini_is startup 1
check "and writes the autostart entry at once" e2e_wait 5 entry_there
check "its Exec starts this program ($program)" runs_this_program
check "it is an application started without a terminal" launchable
check "with the planet as its icon" has_its_icon
sed 's/^/    /' "$entry" 2>/dev/null

click_startup_box
check "unticking stores startup=0" e2e_wait 5 ini_is startup 0
check "and removes the entry" e2e_wait 5 entry_gone

click_startup_box
e2e_wait 5 entry_there
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
xdo key alt+s
check "Save with the box ticked keeps the entry" e2e_wait 5 entry_there
check "and keeps it starting this program" runs_this_program
check "the widget ends when the window manager closes it" close_app
e2e_finish
