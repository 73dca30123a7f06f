#!/usr/bin/env bash
# The native preferences window, opened from the planet's menu: each of its
# eight tabs is selected by a click (screenshots build/screenshots/linux-<tab>.png
# and, at GDK_SCALE=2, linux-<tab>-scale2.png); the size slider resizes the
# planet at once and Save writes it to the file.
export E2E_TARGET=linux
# At GDK_SCALE=2 the About tab is some 1400 pixels high: the whole window fits.
export E2E_SCREEN=1920x1600x24
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux prefs:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

# The planet stands right of where the window will be, small and high enough
# that its menu opens to the right of and below the pointer at either scale.
# Its place is stored in GTK's pixels, GDK_SCALE screen pixels each.
start_with_planet_aside() {
  local scale=${GDK_SCALE:-1}
  write_settings firstTimeRun=false gaugeSize=10 "maximiseFormX= $((1250 / scale))" "maximiseFormY= $((20 / scale))"
  start_app
  require_app_window
  xroot '#808080'
}
# A picture of the window's client area, as large as the window.
shot_of_window() {  # shot_of_window FILE
  local w h size
  rm -f "$1"
  read -r _ _ w h < <(window_geometry "$(prefs_window)")
  timeout 10 import -window "$(prefs_window)" "$1" 2>/dev/null || return 1
  size=$(timeout 10 identify -format '%w %h' "$1" 2>/dev/null)
  [ -n "${w:-}" ] && [ "$size" = "$w $h" ]
}
# A held click on each tab selects it the first time (lastSelectedTab is
# written at once); General last, as the window opens on it.
tour_tabs() {  # tour_tabs SUFFIX
  local tab before
  for tab in config fonts sounds position development window about general; do
    before=$(ini_get lastSelectedTab)
    window_settles
    # One held click, as a hand makes it: a lost click fails here.
    click_tab $tab
    check "GDK_SCALE=${GDK_SCALE:-1}: a click on the $tab tab selects it" ini_changes lastSelectedTab "$before" $tab 5
    # Off the controls: a tooltip caught being mapped would spoil the picture.
    xdo mousemove 5 5
    window_settles
    check "a picture of the $tab tab, linux-$tab$1.png" shot_of_window "$shots/linux-$tab$1.png"
  done
}

# ---------------------------------------------------------------- scale 1
start_with_planet_aside
check "the planet's menu, Widget Preferences, opens the window" \
  choose_from_planet_menu 10 prefs_shown Down Down Return
check "it opens on the General tab" e2e_wait 10 ini_is lastSelectedTab general
# openbox puts the frame's corner there.
xdo windowmove "$(prefs_window)" 40 30
read -r _ _ w1 h1 < <(prefs_settled_geometry)
tour_tabs ""

# The size slider acts before Save: the planet grows, the file keeps its size
# until Save, which writes it.
click_tab config
e2e_wait 5 ini_is lastSelectedTab config || e2e_abort "the Config. tab was not selected"
window_settles
stored_size=$(ini_get gaugeSize)
read -r _ _ planet_w _ < <(window_geometry "$(planet_window)")
planet_grew() { local w; read -r _ _ w _ < <(window_geometry "$(planet_window)"); [ -n "${w:-}" ] && [ "$w" -gt "$planet_w" ]; }
# The slider's track, right of its thumb: a click there moves it a page up.
click_at_twips 6750 1740
check "moving the size slider resizes the planet at once (was $planet_w px wide)" e2e_wait 5 planet_grew
check "the file keeps gaugeSize=$stored_size until Save" ini_is gaugeSize "$stored_size"
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
xdo key alt+s
size_grew() { local v; v=$(ini_get gaugeSize); [ -n "$v" ] && [ "$v" -gt "$stored_size" ]; }
check "Save writes the larger gaugeSize (was $stored_size)" e2e_wait 5 size_grew
echo "    (gaugeSize after Save: $(ini_get gaugeSize))"
check "the widget ends when the window manager closes it" close_app

# ---------------------------------------------------------------- GDK_SCALE=2
fresh_prefix_at 192
start_with_planet_aside
check "at GDK_SCALE=2 the menu opens the window" choose_from_planet_menu 10 prefs_shown Down Down Return
xdo windowmove "$(prefs_window)" 20 20
read -r _ _ w2 h2 < <(prefs_settled_geometry)
twice() {  # twice SMALL LARGE: LARGE is twice SMALL within 1 %
  [ -n "$1" ] && [ -n "$2" ] && [ $((100 * $2)) -ge $((198 * $1)) ] && [ $((100 * $2)) -le $((202 * $1)) ]
}
# The window manager's title bar does not scale: only the width doubles exactly.
check "at GDK_SCALE=2 the General tab is twice as wide (${w1:-?}x${h1:-?} -> ${w2:-?}x${h2:-?})" \
  twice "${w1:-}" "${w2:-}"
tour_tabs "-scale2"
check "the widget ends when the window manager closes it" close_app
[ "$E2E_FAILED" -eq 0 ] || { echo "    program output:"; tail -n 20 "$E2E_TMP/program.log" | sed 's/^/      /'; }
e2e_finish
