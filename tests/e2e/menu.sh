#!/usr/bin/env bash
# The right-click menu: lock, hide for a minute and come back, the unhide
# request of a second copy, and closing.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "menu:"

write_settings firstTimeRun=false "maximiseFormX= 300" "maximiseFormY= 200" gaugeSize=40
start_app
e2e_wait 20 sh -c '[ -n "$(xdotool search --onlyvisible --name "^planet Widget$")" ]'
xsetroot -solid '#808080'
sleep 1.5
cx=$((300 + 120)) cy=$((200 + 125))
grey="128,128,128"
planet_shown() { screenshot "$E2E_TMP/now.png"; [ "$(pixel "$E2E_TMP/now.png" $cx $cy)" != "$grey" ]; }
planet_gone() { ! planet_shown; }

# Items from the bottom: Close Widget, Hide Widget for 1 min., Lock Widget.
menu_pick() {  # menu_pick UP-COUNT
  xdotool mousemove $cx $cy click 3
  sleep 0.8
  local i; for ((i = 0; i < $1; i++)); do xdotool key Up; sleep 0.1; done
  xdotool key Return
  sleep 0.7
}

xdotool mousemove $cx $cy click 3
sleep 1
screenshot "$E2E_TMP/menu.png"
check "a right-click opens the menu at the pointer" \
  [ "$(pixel "$E2E_TMP/menu.png" $((cx + 40)) $((cy + 10)))" != "$(pixel "$E2E_TMP/menu.png" $((cx - 40)) $((cy + 10)))" ]
cp "$E2E_TMP/menu.png" "${E2E_KEEP_SHOTS:-$E2E_TMP}/menu-open.png" 2>/dev/null
xdotool key Escape
sleep 0.7

menu_pick 3
check "Lock Widget writes preventDragging=1" e2e_wait 5 ini_is preventDragging 1
xdotool mousemove $cx $cy mousedown 1 sleep 0.1 mousemove $((cx + 40)) $((cy + 40)) sleep 0.1 mouseup 1
sleep 0.5
read -r X Y _ < <(window_geometry "$(planet_window)")
check "a locked widget does not move" [ "$X" = 300 ] && [ "$Y" = 200 ]

sleep 0.7
menu_pick 2
check "Hide Widget for 1 min. writes widgetHidden=1" e2e_wait 5 ini_is widgetHidden 1
check "and the planet is gone" e2e_wait 5 planet_gone
started=$(date +%s)
check "the planet is back within 70 seconds" e2e_wait 70 planet_shown
check "with widgetHidden=0" e2e_wait 5 ini_is widgetHidden 0
echo "  (back after $(( $(date +%s) - started )) s)"

sleep 0.7
menu_pick 2
e2e_wait 5 planet_gone
FIRST=$APP
start_app unhide
e2e_wait 15 app_ended
APP=$FIRST
check "a second 'Orvelle.exe unhide' reveals the widget within 7 seconds" e2e_wait 7 planet_shown

sleep 0.7
menu_pick 1
check "Close Widget ends the process" e2e_wait 10 app_ended
start_app
e2e_wait 20 sh -c '[ -n "$(xdotool search --onlyvisible --name "^planet Widget$")" ]'
sleep 1
read -r X Y _ < <(window_geometry "$(planet_window)")
check "the next start comes up at the same place, got ($X, $Y)" [ "$X" = 300 ] && [ "$Y" = 200 ]
close_app
e2e_finish
