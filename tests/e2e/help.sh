#!/usr/bin/env bash
# Help: the one-page help opens from the menu in the middle of the screen and
# closes on a click; Help.chm is in the program folder and the menu opens it in
# the system's help viewer; the About tab with its text (screenshots in
# build/screenshots/).
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "help:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

write_settings firstTimeRun=false "maximiseFormX= 200" "maximiseFormY= 150" gaugeSize=30 enableSounds=1
start_app
require_app_window
xroot '#808080'
sleep 1

# From a fresh menu, Down first selects "About Orvelle Cairo widget";
# separators are skipped, blank rows are not.
named_window() { xdo search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
help_window() { named_window '^Orvelle One-Page Help$'; }
help_shown() { [ -n "$(help_window)" ]; }
help_gone() { ! help_shown; }

# ---------------------------------------------------------------- one-page help
help_shown && e2e_abort "a help window is up before the menu asked for one"
# About, Preferences, Donate, (blank), One-Page Help
check "Orvelle One-Page Help opens the help window" choose_from_planet_menu 10 help_shown Down Down Down Down Down Return
sleep 1
read -r hx hy hw hh < <(window_geometry "$(help_window)")
echo "    (help window at ${hx:-?},${hy:-?}, ${hw:-?} x ${hh:-?})"
# The X window is the client area; the frame around it is the window
# manager's, so its middle lies a title bar's height below the screen's.
centred() {
  [ -n "${hx:-}" ] || return 1
  local mx=$((hx + hw / 2)) my=$((hy + hh / 2))
  [ "$mx" -ge 950 ] && [ "$mx" -le 970 ] && [ "$my" -ge 530 ] && [ "$my" -le 570 ]
}
check "it stands in the middle of the 1920 x 1080 screen" centred
check "its picture fills 680 x 519 pixels" test "${hw:-0}x${hh:-0}" = "680x519"
screenshot "$shots/help.png"
# Where the picture has its night sky (top left) and its planet (middle).
night_sky() {
  local p r g b; p=$(pixel "$shots/help.png" $((hx + 8)) $((hy + 8))) || return 1
  IFS=, read -r r g b <<<"$p"
  [ -n "${b:-}" ] && [ "$b" -gt "$r" ] && [ "$b" -lt 90 ]
}
check "the window shows the help picture" night_sky
xdo mousemove $((hx + hw / 2)) $((hy + hh - 40)) click 1
check "a click on the picture closes it" e2e_wait 5 help_gone
check "the widget is still running after that" app_running
# Opened again, it closes from the keyboard too, and comes back once more.
sleep 0.7
check "it opens again" choose_from_planet_menu 10 help_shown Down Down Down Down Down Return
xdo windowactivate --sync "$(help_window)" 2>/dev/null
xdo key alt+F4
check "Alt+F4 closes it" e2e_wait 5 help_gone
sleep 0.7
check "and it opens after that" choose_from_planet_menu 10 help_shown Down Down Down Down Down Return
xdo mousemove $((hx + hw / 2)) $((hy + hh - 40)) click 1
e2e_wait 5 help_gone
check "the widget is still running after that" app_running

# ---------------------------------------------------------------- Help.chm
chm="$(dirname "$E2E_EXE")/help/Help.chm"
check "help/Help.chm is in the program folder" test -s "$chm"
viewer_running() { [ -n "$(windows_pids hh.exe)" ]; }
viewer_running && e2e_abort "the help viewer runs before the menu asked for it"
sleep 0.7
open_planet_menu
# Down to "Online Help and other options", Right opens it on its first item,
# and "Open Help CHM" is its fifth.
xdo key Down Down Down Down Down Down Right
sleep 0.4
xdo key Down Down Down Down Return
check "Open Help CHM starts the help viewer (hh.exe)" e2e_wait 20 viewer_running
# The viewer's title comes from inside the compiled file: it was read.
viewer_window() { [ -n "$(named_window '^Orvelle Help$')" ]; }
check "the viewer shows Help.chm's own window, \"Orvelle Help\"" e2e_wait 20 viewer_window
# Its contents tree fills in a moment later. Without Wine's Gecko engine the
# page itself stays blank here; on Windows the system draws it.
sleep 5
screenshot "$shots/help-chm.png"
for pid in $(windows_pids hh.exe); do timeout 15 wine taskkill /pid "$((16#$pid))" >/dev/null 2>&1; done
viewer_gone() { ! viewer_running; }
e2e_wait 15 viewer_gone

# ---------------------------------------------------------------- About tab
sleep 0.7
check "Widget Preferences opens the window" choose_from_planet_menu 10 prefs_shown Down Down Return
sleep 1
before=$(ini_get lastSelectedTab)
click_at_twips $((7695 + 975 / 2)) 345
check "a click on the About tab selects it" ini_changes lastSelectedTab "$before" about 5
sleep 1
timeout 10 import -window "$(prefs_window)" "$shots/prefs-about.png" 2>/dev/null
check "a picture of the About tab is saved" test -s "$shots/prefs-about.png"
# A right-click on the about text: the window's own menu, for a look.
read -r px py _ < <(window_geometry "$(prefs_window)")
xdo mousemove $((px + 1500 / 15)) $((py + 4600 / 15)) click 3
sleep 1
screenshot "$shots/prefs-about-menu.png"
xdo key Escape
sleep 0.7
# The Help button, bottom left under the About tab (its bottom row is at 10050 twips).
viewer_running && e2e_abort "the help viewer still runs from before"
click_at_twips 900 10065
check "the window's Help button starts the help viewer too" e2e_wait 20 viewer_running

for pid in $(windows_pids hh.exe); do timeout 15 wine taskkill /pid "$((16#$pid))" >/dev/null 2>&1; done
e2e_wait 15 viewer_gone

# ---------------------------------------------------------------- the source link
# lblGitHub's three lines on the Development tab, in client twips.
link_x=3270 link_y=4150 link_w=4800 link_h=720
sleep 0.7
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
before=$(ini_get lastSelectedTab)
click_at_twips $((5340 + 1290 / 2)) 345
check "a click on the Development tab selects it" ini_changes lastSelectedTab "$before" development 5
sleep 1
# The share of the link's area drawn in a clearly blue colour.
link_blue() {
  local x y; read -r x y _ < <(window_geometry "$(prefs_window)")
  screenshot "$E2E_TMP/link.png" || return 1
  timeout 10 /usr/bin/convert "$E2E_TMP/link.png" \
    -crop "$((link_w / 15))x$((link_h / 15))+$((x + link_x / 15))+$((y + link_y / 15))" +repage \
    -fx '(b - r > 0.25) ? 1 : 0' -format '%[fx:mean]' info: 2>/dev/null
}
link_plain() { local v; v=$(link_blue) && awk -v v="$v" 'BEGIN { exit !(v < 0.002) }'; }
link_lit() { local v; v=$(link_blue) && awk -v v="$v" 'BEGIN { exit !(v > 0.01) }'; }
move_to_twips() {
  local x y; read -r x y _ < <(window_geometry "$(prefs_window)")
  [ -n "${x:-}" ] && xdo mousemove $((x + $1 / 15)) $((y + $2 / 15))
}
move_to_twips 2000 6500   # the panel below the rows
check "the source link is drawn in the text colour" e2e_wait 5 link_plain
move_to_twips $((link_x + 600)) $((link_y + 120)); sleep 0.1
move_to_twips $((link_x + 610)) $((link_y + 130))
check "under the pointer it takes the system's highlight colour" e2e_wait 5 link_lit
screenshot "$shots/prefs-link-hover.png"
move_to_twips 2000 6500; sleep 0.1
move_to_twips 2010 6510
check "over the panel around it, the text colour again" e2e_wait 5 link_plain
confirm_window() { [ -n "$(named_window '^Orvelle$')" ]; }
confirm_gone() { ! confirm_window; }
move_to_twips $((link_x + 600)) $((link_y + 120))
xdo click --repeat 2 --delay 80 1
check "a double-click on it asks before opening the page" e2e_wait 10 confirm_window
screenshot "$shots/prefs-link-confirm.png"
xdo windowactivate --sync "$(named_window '^Orvelle$')" 2>/dev/null
xdo key n
check "No closes the question" e2e_wait 5 confirm_gone

check "the widget ends on WM_CLOSE" close_app
e2e_finish
