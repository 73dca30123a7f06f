#!/usr/bin/env bash
# The planet on the desktop: its place, its transparent surroundings, Ctrl+wheel,
# the double-click command and the Shift latch, dragging and F5.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "planet:"

public="$WINEPREFIX/drive_c/users/Public"
marker='C:\users\Public\dblclick.txt'
marker_unix="$public/dblclick.txt"
opened_unix="$public/opened.txt"
mkdir -p "$public"
printf '@echo opened> C:\\users\\Public\\opened.txt\r\n' >"$public/open.bat"
write_settings firstTimeRun=false "maximiseFormX= 200" "maximiseFormY= 150" gaugeSize=40 \
  "dblClickCommand=cmd.exe /c echo ran> $marker" 'openFile=C:\users\Public\open.bat'
start_app
require_app_window
xroot '#808080'
sleep 1.5
read -r X Y WIDTH HEIGHT < <(window_geometry "$(planet_window)")
check "it stands at its stored place (200, 150), got (${X:-?}, ${Y:-?})" planet_at 200 150
# At 40 % the picture reaches (15 + 570) * 0.4 = 234 by (27 + 570) * 0.4 = 239 pixels from the origin.
surface_fits_picture() { [ -n "${WIDTH:-}" ] && [ "$WIDTH" -le 240 ] && [ "$HEIGHT" -le 240 ] && [ "$WIDTH" -ge 230 ]; }
check "its surface is only as large as the picture (${WIDTH:-?}x${HEIGHT:-?})" surface_fits_picture
shot=$E2E_TMP/planet.png
screenshot "$shot"
cx=$((200 + 120)) cy=$((150 + 125))
grey="128,128,128"
check "the planet is drawn at its centre" pixel_is_not "$shot" $cx $cy $grey
# Grey at a point inside the window means the window is see-through there.
see_through() { planet_covers "$1" "$2" && pixel_is "$shot" "$1" "$2" $grey; }
check "the window's corner shows the desktop" see_through 203 153
check "beyond the picture shows the desktop" see_through $((200 + ${WIDTH:-1} - 1)) $((150 + 120))
mkdir -p "$E2E_ROOT/build/screenshots" && cp "$shot" "$E2E_ROOT/build/screenshots/planet-on-desktop.png" 2>/dev/null

# Ctrl + wheel up: with the default direction ("down" enlarges) up shrinks by 2 %.
# Wine sends the wheel to the focused window: a click gives the planet the focus.
xdo mousemove $cx $cy click 1
sleep 0.7
before=$(ini_get gaugeSize)
xdo keydown ctrl click 4 keyup ctrl
check "Ctrl + wheel writes gaugeSize=38" ini_changes gaugeSize "$before" 38 5
before=$(ini_get gaugeSize)
xdo keydown ctrl click 5 click 5 keyup ctrl
check "and back up to 42" ini_changes gaugeSize "$before" 42 5
# The plain turn reaches the planet before the Ctrl turn after it: had it
# resized, the Ctrl turn would not land on 40.
before=$(ini_get gaugeSize)
xdo click 5
sleep 0.5
xdo keydown ctrl click 4 keyup ctrl
one_step_down() { [ "$before" = 42 ] && ini_changes gaugeSize "$before" 40 5; }
check "the wheel alone changes nothing (the next Ctrl + wheel up goes 42 -> 40)" one_step_down

# A Ctrl + wheel resize does not leave the double-click opening openFile.
# The command writes a marker; open.bat, which openFile names, writes another.
double_click() {  # double_click X Y, after a pause so that it is not joined to an earlier click
  sleep 0.7
  rm -f "$marker_unix" "$opened_unix"
  xdo mousemove "$1" "$2" click --repeat 2 --delay 80 1
}
ran_not_opened() { [ -f "$marker_unix" ] && [ ! -f "$opened_unix" ]; }
opened_not_ran() { [ -f "$opened_unix" ] && [ ! -f "$marker_unix" ]; }
double_click $cx $cy
check "after a Ctrl + wheel resize a double-click runs the command" e2e_wait 10 test -f "$marker_unix"
check "and does not open openFile" ran_not_opened

# A double-click with Shift held opens openFile instead of running the
# command; once Shift is let go, the double-click runs the command again.
# The command's console window may take the focus, and Shift goes to the
# focused window: the planet gets it back first, as a user's click gives it.
planet_focused() { [ -n "$(planet_window)" ] && [ "$(xdo getactivewindow 2>/dev/null)" = "$(planet_window)" ]; }
focus_planet() { sleep 0.7; xdo mousemove $cx $cy click 1; e2e_wait 10 planet_focused; }
check "a click gives the planet the focus back" focus_planet
xdo keydown shift
double_click $cx $cy
xdo keyup shift
# Under load a command's console takes seconds to start.
check "a double-click with Shift held opens openFile" e2e_wait 20 test -f "$opened_unix"
check "and does not run the command" opened_not_ran
# The file's console may still stand over the planet or hold the focus: the
# planet gets it back first, and a double-click the console swallowed is
# made once more. A latch left behind would open the file both times.
runs_again() { focus_planet; double_click $cx $cy; e2e_wait 15 test -f "$marker_unix"; }
check "with Shift let go the next double-click runs the command again" eval 'runs_again || runs_again'
check "and does not open openFile" ran_not_opened

# Drag by (60, 40). The two edges are separate writes: wait for each.
sleep 0.7
xdo mousemove $cx $cy mousedown 1 sleep 0.1 mousemove $((cx + 30)) $((cy + 20)) sleep 0.1 \
  mousemove $((cx + 60)) $((cy + 40)) sleep 0.1 mouseup 1
check "a drag writes the new left edge with a leading blank" e2e_wait 5 ini_raw_is maximiseFormX " 260"
check "and the top edge" e2e_wait 5 ini_raw_is maximiseFormY " 190"
check "the window moved from (200, 150) to (260, 190), got ($(planet_place))" planet_at 260 190
cx=$((cx + 60)) cy=$((cy + 40))

# F5 reloads and picks up a value changed by hand.
sed -i 's/^gaugeSize=.*/gaugeSize=20\r/' "$E2E_SETTINGS"
sleep 0.7
xdo mousemove $cx $cy click 1
sleep 0.3
xdo key F5
reloaded_small() {
  local width; read -r _ _ width _ < <(window_geometry "$(planet_window)")
  [ "${WIDTH:-0}" -gt 120 ] && [ -n "${width:-}" ] && [ "$width" -le 120 ]
}
check "F5 reloads and the planet takes the new size (${WIDTH:-?} pixels wide before)" e2e_wait 10 reloaded_small
check "the widget is still running" app_running
check "the widget ends on WM_CLOSE" close_app
e2e_finish
