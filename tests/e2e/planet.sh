#!/usr/bin/env bash
# The planet on the desktop: its place, its transparent surroundings, Ctrl+wheel,
# dragging, the double-click command and F5.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "planet:"

marker='C:\users\Public\dblclick.txt'
marker_unix="$WINEPREFIX/drive_c/users/Public/dblclick.txt"
opened_unix="$WINEPREFIX/drive_c/users/Public/opened.txt"
mkdir -p "$(dirname "$marker_unix")"
printf '@echo opened> C:\\users\\Public\\opened.txt\r\n' >"$WINEPREFIX/drive_c/users/Public/open.bat"
write_settings firstTimeRun=false "maximiseFormX= 200" "maximiseFormY= 150" gaugeSize=40 \
  "dblClickCommand=cmd.exe /c echo ran> $marker" 'openFile=C:\users\Public\open.bat'
start_app
check "the planet window comes up" e2e_wait 20 sh -c '[ -n "$(xdotool search --onlyvisible --name "^planet Widget$")" ]'
xsetroot -solid '#808080'
sleep 1.5
W=$(planet_window)
read -r X Y WIDTH HEIGHT < <(window_geometry "$W")
check "it stands at its stored place (200, 150), got ($X, $Y)" [ "$X" = 200 ] && [ "$Y" = 150 ]
# At 40 % the picture reaches (15 + 570) * 0.4 = 234 by (27 + 570) * 0.4 = 239 pixels from the origin.
check "its surface is only as large as the picture (${WIDTH}x$HEIGHT)" \
  [ "$WIDTH" -le 240 ] && [ "$HEIGHT" -le 240 ] && [ "$WIDTH" -ge 230 ]
shot=$E2E_TMP/planet.png
screenshot "$shot"
cx=$((200 + 120)) cy=$((150 + 125))
check "the planet is drawn at its centre" [ "$(pixel "$shot" $cx $cy)" != "128,128,128" ]
check "the window's corner shows the desktop" [ "$(pixel "$shot" 203 153)" = "128,128,128" ]
check "beyond the picture shows the desktop" [ "$(pixel "$shot" $((200 + 238)) $((150 + 120)))" = "128,128,128" ]
cp "$shot" "${E2E_KEEP_SHOTS:-$E2E_TMP}/planet-on-desktop.png" 2>/dev/null

# Ctrl + wheel up: with the default direction ("down" enlarges) up shrinks by 2 %.
# Wine sends the wheel to the focused window: a click gives the planet the focus.
xdotool mousemove $cx $cy click 1
sleep 0.7
xdotool keydown ctrl click 4 keyup ctrl
check "Ctrl + wheel writes gaugeSize=38" e2e_wait 5 ini_is gaugeSize 38
xdotool keydown ctrl click 5 click 5 keyup ctrl
check "and back up to 42" e2e_wait 5 ini_is gaugeSize 42
# Ctrl was released: Wine must have seen the release, so the planet has to keep
# the focus while Ctrl + wheel resizes it.
xdotool click 5
sleep 0.5
check "the wheel alone changes nothing" ini_is gaugeSize 42

# Drag by (60, 40).
sleep 0.7
xdotool mousemove $cx $cy mousedown 1 sleep 0.1 mousemove $((cx + 30)) $((cy + 20)) sleep 0.1 \
  mousemove $((cx + 60)) $((cy + 40)) sleep 0.1 mouseup 1
check "a drag writes the new place with a leading blank" e2e_wait 5 sh -c "grep -q '^maximiseFormX= 260' '$E2E_SETTINGS'"
check "and the top edge" ini_is maximiseFormY 190
read -r X Y _ < <(window_geometry "$W")
check "the window moved to (260, 190), got ($X, $Y)" [ "$X" = 260 ] && [ "$Y" = 190 ]

# Ctrl pressed on the focused planet above latched "Shift": the next double-click
# opens openFile instead of running the command, and consumes the latch.
sleep 0.7
xdotool mousemove $((cx + 60)) $((cy + 40)) click --repeat 2 --delay 80 1
check "after Ctrl on the planet a double-click opens openFile" e2e_wait 10 test -f "$opened_unix"
check "and does not run the command" test ! -f "$marker_unix"

# The next double-click runs the command with its arguments.
sleep 0.7
xdotool mousemove $((cx + 60)) $((cy + 40)) click --repeat 2 --delay 80 1
check "a double-click runs the command" e2e_wait 10 test -f "$marker_unix"

# F5 reloads and picks up a value changed by hand.
sed -i 's/^gaugeSize=.*/gaugeSize=20\r/' "$E2E_SETTINGS"
sleep 0.7
xdotool mousemove $((cx + 60)) $((cy + 40)) click 1
sleep 0.3
xdotool key F5
reloaded() {
  local w; w=$(planet_window); [ -n "$w" ] || return 1
  read -r _ _ WIDTH _ < <(window_geometry "$w"); [ "$WIDTH" -le 120 ]
}
check "F5 reloads and the planet takes the new size" e2e_wait 10 reloaded
check "the widget is still running" app_running
close_app
e2e_finish
