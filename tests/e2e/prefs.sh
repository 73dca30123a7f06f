#!/usr/bin/env bash
# The preferences window: a first start opens it on the General tab; every tab
# is shown (screenshots at 96 and 144 dpi in build/screenshots/); the size
# slider resizes the planet at once; Save writes the file and the Run value;
# closed and opened again from the menu, it comes back where it was left; a
# Save after a start with a font size out of range keeps the other values; a
# position stored far off the screen opens the window on the screen.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "prefs:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"


# Visits every tab, checks that each held click selects it the first time
# (lastSelectedTab is written at once) and saves a picture of the window for
# each. After a first start the first of them is the first click into the window.
tour_tabs() {  # tour_tabs DPI
  local tab before
  for tab in config fonts sounds position development window about general; do
    before=$(ini_get lastSelectedTab)
    # A loaded machine may still be placing or drawing the window: click where it stays.
    window_settles
    click_tab $tab
    check "at $1 dpi a click on the $tab tab selects it" ini_changes lastSelectedTab "$before" $tab 5
    window_settles
    timeout 10 import -window "$(prefs_window)" "$shots/prefs-$1dpi-$tab.png" 2>/dev/null
  done
}

# ---------------------------------------------------------------- 96 dpi
# Not run before (no firstTimeRun=false), with a known planet size.
write_settings gaugeSize=25
start_app
require_app_window
require_prefs_window
xroot '#808080'
check "a first start opens the window on the General tab" e2e_wait 10 ini_is lastSelectedTab general
# Opened for the user, it takes the keys and its first click as the menu's does.
prefs_active() { [ -n "$(prefs_window)" ] && [ "$(xdo getactivewindow 2>/dev/null)" = "$(prefs_window)" ]; }
check "the window a first start opens is the active one" e2e_wait 5 prefs_active
tour_tabs 96

# The size slider acts before Save: the planet grows, the file keeps its size.
click_tab config
sleep 0.7
stored_size=$(ini_get gaugeSize)
read -r _ _ planet_w _ < <(window_geometry "$(planet_window)")
planet_grew() { local w; read -r _ _ w _ < <(window_geometry "$(planet_window)"); [ -n "${w:-}" ] && [ "$w" -gt "$planet_w" ]; }
# The slider's track, right of its thumb: a click there moves it a page up.
click_at_twips 6750 1740
check "moving the size slider resizes the planet at once (was $planet_w px wide)" e2e_wait 5 planet_grew
check "the file keeps its gaugeSize until Save" ini_is gaugeSize "$stored_size"

# Save by its access key: the file takes the new size, the registry the Run value.
click_at_twips 4000 -200 2>/dev/null  # the title bar gives the window the keys
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
xdo key alt+s
size_grew() { local v; v=$(ini_get gaugeSize); [ -n "$v" ] && [ "$v" -gt "$stored_size" ]; }
check "Save writes the larger gaugeSize (was $stored_size)" e2e_wait 5 size_grew
run_value() { timeout 15 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' /v OrvelleWidget 2>/dev/null | tr -d '\r'; }
run_value_is_exe() { run_value | grep -q 'OrvelleWidget.*REG_SZ.*"C:\\.*\\Orvelle.exe"$\|OrvelleWidget.*REG_SZ.*"[A-Z]:\\.*\\Orvelle\.exe"'; }
check "Save writes the Run value with the quoted exe path" e2e_wait 10 run_value_is_exe
run_value | grep OrvelleWidget | sed 's/^/    /'

# Moved, closed with its access key, and opened again from the widget's menu.
check "the window can be moved" move_prefs_window 300 200
read -r moved_x moved_y _ < <(window_geometry "$(prefs_window)")
before_x=$(ini_get formXPos)
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
xdo key alt+c
check "Close closes the window" e2e_wait 5 prefs_gone
check "closing stores the moved position" e2e_wait 5 sh -c "! grep -qi '^formXPos=$before_x\r\?$' '$E2E_SETTINGS'"
check "the menu's Widget Preferences opens it again" choose_from_planet_menu 10 prefs_shown Down Down Return
sleep 0.5
check "it comes back where it was left ($moved_x, $moved_y)" window_at "$(prefs_window)" "$moved_x" "$moved_y"
close_app

# ---------------------------------------------------------------- a font size out of range
# Save after a start with prefsFontSize=99999 keeps the values the file held.
# The planet, kept on top, stands in a corner away from the window.
kept=(opacity=75 preventDragging=1 windowLevel=2 hidingTime=3)
write_settings firstTimeRun=false gaugeSize=25 prefsFontSize=99999 "${kept[@]}" \
  "maximiseFormX= 1700" "maximiseFormY= 850"
start_app
require_app_window
answer_reports 5
check "the menu's Widget Preferences opens the window" choose_from_planet_menu 10 prefs_shown Down Down Return
answer_reports 2
check "the window can be moved" move_prefs_window 200 100
click_tab config
sleep 0.7
stored_size=$(ini_get gaugeSize)
click_at_twips 6750 1740  # the size slider's track: a change that enables Save
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
xdo key alt+s
check "Save writes the larger gaugeSize (was $stored_size)" e2e_wait 5 size_grew
# One write holds every key Save stores: the new gaugeSize means the rest is written too.
for pair in "${kept[@]}"; do
  check "and keeps $pair (got $(ini_get "${pair%%=*}"))" ini_is "${pair%%=*}" "${pair#*=}"
done
close_app

# ---------------------------------------------------------------- a position off the screen
# formXPos/formYPos of 90000 twips (6000 pixels) lie far beyond the 1920 x 1080 screen.
write_settings firstTimeRun=false gaugeSize=25 formXPos=90000 formYPos=90000 \
  "maximiseFormX= 1700" "maximiseFormY= 850"
start_app
require_app_window
check "the preferences window is not shown before the menu is used" prefs_gone
root_size() { timeout "$E2E_X_SECONDS" xwininfo -root 2>/dev/null | awk '/Width:/{w=$NF}/Height:/{h=$NF}END{print w, h}'; }
read -r root_w root_h < <(root_size)
prefs_on_screen() {
  local x y w h
  read -r x y w h < <(window_geometry "$(prefs_window)")
  [ -n "${x:-}" ] && [ -n "${root_w:-}" ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + w)) -le "$root_w" ] && [ $((y + h)) -le "$root_h" ]
}
check "the menu opens the window within the ${root_w:-?}x${root_h:-?} screen" \
  choose_from_planet_menu 10 prefs_on_screen Down Down Return
prefs_on_screen || echo "    (the window: $(window_geometry "$(xdo search --name "^${PREFS_TITLE:-Orvelle Preferences}\$" 2>/dev/null | head -n 1)"))"
close_app

# ---------------------------------------------------------------- 144 dpi
# A second prefix at 150 % scaling: the same window, every tab laid out anew.
fresh_prefix_at 144
TWIPS_PER_PIXEL=10
start_app
require_app_window
require_prefs_window
xroot '#808080'
tour_tabs 144
close_app

e2e_finish
