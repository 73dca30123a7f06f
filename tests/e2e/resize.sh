#!/usr/bin/env bash
# The preferences window resized by its corner and given a font: with corner
# resizing on, dragging the bottom-right corner makes the window bigger at its
# aspect ratio with every control, font and picture scaled (screenshot
# build/screenshots/prefs-resized.png); switching it off brings the designed
# size back; a font chosen in the system's font dialog is applied and its keys
# are written at once (screenshot build/screenshots/prefs-font.png).
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "resize:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

font_dialog() { xdo search --onlyvisible --name '^Font$' 2>/dev/null | head -n 1; }
font_dialog_shown() { [ -n "$(font_dialog)" ]; }
font_dialog_gone() { ! font_dialog_shown; }

# The window's client area: "x y w h" on the screen.
client_geometry() { window_geometry "$(prefs_window)"; }
# A point of the client area given in designed twips, scaled by the window's
# growth since the capture (SCALE_X/SCALE_Y per mille; 1000 while unscaled).
SCALE_X=1000 SCALE_Y=1000
click_at_twips() {
  local x y
  read -r x y _ < <(client_geometry)
  [ -n "${x:-}" ] || return 1
  held_click $((x + $1 * SCALE_X / 1000 / 15)) $((y + $2 * SCALE_Y / 1000 / 15))
}
# drag_corner_by DX DY: presses on the window frame's bottom-right corner and
# drags it there in small steps, as a hand does.
drag_corner_by() {
  local x y w h cx cy i
  read -r x y w h < <(client_geometry)
  [ -n "${x:-}" ] || return 1
  cx=$((x + w + CORNER_DX)) cy=$((y + h + CORNER_DY))
  xdo mousemove "$cx" "$cy"
  sleep 0.2
  xdo mousedown 1
  for i in 1 2 3 4 5 6 7 8; do
    sleep 0.08
    xdo mousemove $((cx + $1 * i / 8)) $((cy + $2 * i / 8))
  done
  sleep 0.2
  xdo mouseup 1
}

# Not run before (no firstTimeRun=false): the window opens, on the About tab,
# where the resizing box is.
write_settings gaugeSize=25 lastSelectedTab=about skinTheme=light
start_app
require_app_window
require_prefs_window
xroot '#808080'
move_prefs_window 40 30 || e2e_abort "the preferences window did not move to (40, 30)"
read -r _ _ w0 h0 < <(prefs_settled_geometry)
[ -n "${w0:-}" ] || e2e_abort "the preferences window has no geometry"
echo "    designed client area: ${w0}x${h0}"

# ---------------------------------------------------------------- corner resizing
# The openbox frame's bottom-right grip: the right end of the handle below
# the client area.
CORNER_DX=-4 CORNER_DY=3

click_at_twips 1780 10059  # the "Enable Corner Resize" box
sleep 1
drag_corner_by 100 150
read -r _ _ w1 h1 < <(prefs_settled_geometry)
drag_corner_by 120 140
read -r _ _ w2 h2 < <(prefs_settled_geometry)
echo "    after two drags: ${w1}x${h1}, ${w2}x${h2}"
check "with resizing on the window grows by its corner" [ "${h1:-0}" -gt "$h0" ] && [ "${h2:-0}" -gt "$h1" ] && [ "${w2:-0}" -gt "$w0" ]
# Outer width = outer height x 9090 / 11055: whatever the frame's size, the
# width grows by that share of the height's growth.
aspect_kept() {
  awk -v dw=$((w2 - w1)) -v dh=$((h2 - h1)) 'BEGIN { r = dw / dh; exit !(dh > 50 && r > 0.80 && r < 0.845) }'
}
check "the window keeps its aspect ratio (width grew $((w2 - w1)) px for $((h2 - h1)) px of height)" aspect_kept
rm -f "$shots/prefs-resized.png"
timeout 10 import -window "$(prefs_window)" "$shots/prefs-resized.png" 2>/dev/null
check "a screenshot of the resized window" test -s "$shots/prefs-resized.png"

# Another tab of the grown window: its panel, hidden while the window grew,
# shows at the grown size too.
SCALE_X=$((w2 * 1000 / w0)) SCALE_Y=$((h2 * 1000 / h0))
click_at_twips $((1215 + 930 / 2)) 345  # the Config. tab
check "a tab of the grown window is selected by its scaled button" e2e_wait 5 ini_is lastSelectedTab config
sleep 1
rm -f "$shots/prefs-resized-config.png"
timeout 10 import -window "$(prefs_window)" "$shots/prefs-resized-config.png" 2>/dev/null
click_at_twips $((7695 + 975 / 2)) 345  # back to About, where the box is
e2e_wait 5 ini_is lastSelectedTab about || e2e_abort "the About tab was not selected again"
sleep 0.5

# Switching resizing off reloads the window at its designed size.
click_at_twips 1780 10059
designed_again() { local g; g=$(client_geometry); [ "${g#* * }" = "$w0 $h0" ]; }
check "switching resizing off brings the designed size back" e2e_wait 10 designed_again
SCALE_X=1000 SCALE_Y=1000

# Resizing off: the same drag that grew the window now snaps back, the width
# to the design and the height to the tab.
prefs_settled_geometry >/dev/null
drag_corner_by 120 150
read -r _ _ w h < <(prefs_settled_geometry)
check "with resizing off a corner drag snaps back (${w}x${h})" [ "$w" = "$w0" ] && [ "$h" = "$h0" ]

# ---------------------------------------------------------------- font
prefs_settled_geometry >/dev/null
click_at_twips $((2280 + 930 / 2)) 345  # the Fonts tab
e2e_wait 5 ini_is lastSelectedTab fonts || e2e_abort "the Fonts tab was not selected"
prefs_settled_geometry >/dev/null
font_before=$(ini_get prefsFont)
click_at_twips 7980 1750  # the Font button
e2e_wait 10 font_dialog_shown || e2e_abort "the font dialog did not open"
xdo windowactivate --sync "$(font_dialog)" 2>/dev/null
sleep 0.5
xdo key alt+f
xdo type --delay 30 'Tahoma'
xdo key alt+s
xdo type --delay 30 '12'
sleep 0.3
xdo key Return
check "the font dialog closes on OK" e2e_wait 10 font_dialog_gone
check "the chosen face is written at once (was ${font_before:-empty})" ini_changes prefsFont "$font_before" Tahoma 10
check "the chosen size is written at once" e2e_wait 5 ini_is prefsFontSize 12
check "the italic flag is written as False" e2e_wait 5 ini_is prefsFontItalics False
check "the colour is written" e2e_wait 5 ini_is prefsFontColour 0
sleep 0.5
rm -f "$shots/prefs-font.png"
timeout 10 import -window "$(prefs_window)" "$shots/prefs-font.png" 2>/dev/null
check "a screenshot of the window in its new font" test -s "$shots/prefs-font.png"
close_app

e2e_finish
