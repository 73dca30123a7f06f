#!/usr/bin/env bash
# The native program where its settings folder or file is not what it should
# be. A new account without ~/.config: the first start makes it (mode 700),
# opens the preferences window and keeps what the user chooses. A pipe, or a
# link to a device, in the file's place: the program starts, says so once,
# and leaves the pipe or device as it was through the writes that follow.
export E2E_TARGET=linux
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux settings:"

# Points the program at a configuration folder of its own.
use_config() {
  export XDG_CONFIG_HOME=$1
  E2E_SETTINGS=$XDG_CONFIG_HOME/Orvelle/settings.ini
}
# Up: either the planet's window or a report that came first.
started() { planet_mapped || report_shown; }
mode_of() { stat -c %a "$1" 2>/dev/null; }
# Ctrl + wheel up over the planet: it shrinks and writes gaugeSize at once.
# True once its window is narrower.
narrower_than() { local w; read -r _ _ w _ < <(window_geometry "$(planet_window)"); [ -n "${w:-}" ] && [ "$w" -lt "$1" ]; }
shrink_planet() {
  local x y w h
  read -r x y w h < <(window_geometry "$(planet_window)")
  [ -n "${x:-}" ] || return 1
  xdo mousemove $((x + w / 2)) $((y + h / 2)) keydown ctrl click 4 keyup ctrl
  e2e_wait 5 narrower_than "$w"
}
# No report comes within a few seconds of the last action.
no_report() { ! e2e_wait 3 report_shown; }

# ---------------------------------------------------------------- a new account
use_config "$E2E_TMP/newhome/.config"
start_app
e2e_wait 20 started || e2e_abort "neither the planet nor a report appeared within 20 s"
check "on a new account the program starts without an error report" eval '! report_shown'
answer_reports 5
require_app_window
check "it made the configuration folder, mode 700 (got $(mode_of "$XDG_CONFIG_HOME"))" \
  eval '[ "$(mode_of "$XDG_CONFIG_HOME")" = 700 ]'
check "the first start opens the preferences window" e2e_wait 20 prefs_shown
check "and ends first-run mode in the new settings file" e2e_wait 10 ini_is firstTimeRun false
move_prefs_window 40 30
window_settles
before=$(ini_get lastSelectedTab)
click_tab config
check "a click on the Config. tab is kept in the file" ini_changes lastSelectedTab "$before" config 5
check "the widget ends when the window manager closes it" close_app
start_app
require_app_window
check "after the next start the file still holds the choice" ini_is lastSelectedTab config
check "the widget ends again" close_app

# ---------------------------------------------------------------- a pipe
# Opened for writing, a pipe waits for a reader: the program must not.
use_config "$E2E_TMP/pipe/config"
mkdir -p "$(dirname "$E2E_SETTINGS")" && mkfifo "$E2E_SETTINGS"
start_app
check "with a pipe in the file's place a report comes within 20 s" e2e_wait 20 report_shown
answer_report 5
require_app_window
check "a Ctrl + wheel resizes the planet" shrink_planet
check "and its write brings no second report" no_report
check "the pipe is still a pipe" test -p "$E2E_SETTINGS"
check "the widget ends when the window manager closes it" close_app

# ---------------------------------------------------------------- a link to a device
# As root a write through the link would replace the device by a file. A
# device node of the test's own where the account may make one.
use_config "$E2E_TMP/device/config"
mkdir -p "$(dirname "$E2E_SETTINGS")"
device=/dev/null
[ "$(id -u)" = 0 ] && mknod "$E2E_TMP/device/null" c 1 3 2>/dev/null && device=$E2E_TMP/device/null
ln -s "$device" "$E2E_SETTINGS"
start_app
check "with a link to a device in the file's place a report comes within 20 s" e2e_wait 20 report_shown
answer_report 5
require_app_window
check "a Ctrl + wheel resizes the planet" shrink_planet
check "and its write brings no second report" no_report
check "no first-run preferences window" eval '! prefs_shown'
check "$device is still the null device" eval '[ -c "$device" ] && [ "$(stat -c %t:%T "$device")" = 1:3 ]'
check "and the link still leads to it" eval '[ "$(readlink "$E2E_SETTINGS")" = "$device" ]'
check "the widget ends when the window manager closes it" close_app
[ "$E2E_FAILED" -eq 0 ] || { echo "    program output:"; tail -n 20 "$E2E_TMP/program.log" | sed 's/^/      /'; }
e2e_finish
