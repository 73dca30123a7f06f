#!/usr/bin/env bash
# The preferences window at 100 % and at 200 % screen scaling: at 192 dpi it
# is laid out in the same twips, so its client area takes twice the pixels,
# and its tabs still answer clicks. Screenshots of both in build/screenshots/.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "scaling:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

# The window's size once it holds still (a tab sets its height).
settled_size() { local g; g=$(prefs_settled_geometry); echo "${g#* * }"; }
# First run: the window opens on its own, on the General tab.
open_first_run() {  # open_first_run DPI: starts the program and prints "W H" of the window
  start_app
  require_app_window
  e2e_wait 20 prefs_shown || e2e_abort "at $1 dpi the preferences window did not appear within 20 s"
  xroot '#808080'
  e2e_wait 10 ini_is lastSelectedTab general || e2e_abort "at $1 dpi the window did not open on the General tab"
}

# ---------------------------------------------------------------- 96 dpi
open_first_run 96
read -r w96 h96 < <(settled_size)
timeout 10 import -window "$(prefs_window)" "$shots/scaling-96dpi-general.png" 2>/dev/null
close_app

# ---------------------------------------------------------------- 192 dpi
fresh_prefix_at 192
open_first_run 192
read -r w192 h192 < <(settled_size)
timeout 10 import -window "$(prefs_window)" "$shots/scaling-192dpi-general.png" 2>/dev/null
# Borders and title bar do not scale exactly: their twips differ a little
# between resolutions, and so does the client area around the same layout.
twice() {  # twice SMALL LARGE: LARGE is twice SMALL within 1 %
  [ -n "$1" ] && [ -n "$2" ] && [ $((100 * $2)) -ge $((198 * $1)) ] && [ $((100 * $2)) -le $((202 * $1)) ]
}
check "at 192 dpi the window is twice as wide (${w96:-?} -> ${w192:-?} pixels)" twice "${w96:-}" "${w192:-}"
check "and twice as high (${h96:-?} -> ${h192:-?} pixels)" twice "${h96:-}" "${h192:-}"

# The About tab's picture, 7695 + 975 / 2 twips from the left and 345 down,
# is 2 / 15 of that in pixels at 192 dpi.
read -r x y _ < <(window_geometry "$(prefs_window)")
before=$(ini_get lastSelectedTab)
held_click $((x + (7695 + 975 / 2) * 2 / 15)) $((y + 345 * 2 / 15))
check "at 192 dpi a click where the About tab is drawn selects it" ini_changes lastSelectedTab "$before" about 5
settled_size >/dev/null
timeout 10 import -window "$(prefs_window)" "$shots/scaling-192dpi-about.png" 2>/dev/null
close_app

e2e_finish
