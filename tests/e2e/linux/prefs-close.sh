#!/usr/bin/env bash
# The native preferences window closed and opened again: by the window
# manager's close, and by its own Close button (Alt+C). Each close unloads the
# window and its controls; the program keeps running, opens a fresh window,
# and says nothing on its standard error (lib.sh fails on GLib or GTK messages).
export E2E_TARGET=linux
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux prefs close:"

# The planet stands right of where the window opens, small and high enough
# that its menu opens to the right of and below the pointer.
write_settings firstTimeRun=false gaugeSize=10 "maximiseFormX= 1250" "maximiseFormY= 20"
start_app
require_app_window

check "the planet's menu, Widget Preferences, opens the window" \
  choose_from_planet_menu 10 prefs_shown Down Down Return
window_settles
timeout "$E2E_X_SECONDS" wmctrl -i -c "$(prefs_window)"
check "the window manager's close takes the window away" e2e_wait 10 prefs_gone
check "... and the widget goes on" app_running

check "the menu opens a fresh window" choose_from_planet_menu 10 prefs_shown Down Down Return
window_settles
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
xdo key alt+c
check "its Close button (Alt+C) takes the window away" e2e_wait 10 prefs_gone
check "... and the widget goes on" app_running

check "the widget ends when the window manager closes it" close_app
e2e_finish
