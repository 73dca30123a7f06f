#!/usr/bin/env bash
# The right-click menu: lock, hide for a minute and come back, the unhide
# request of a second copy, and closing.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "menu:"

write_settings firstTimeRun=false "maximiseFormX= 300" "maximiseFormY= 200" gaugeSize=40 \
  preventDragging=0 widgetHidden=0
start_app
require_app_window
xroot '#808080'
sleep 1.5
cx=$((300 + 120)) cy=$((200 + 125))
grey="128,128,128"
now=$E2E_TMP/now.png
planet_shown() { screenshot "$now" && pixel_is_not "$now" $cx $cy $grey; }
planet_gone() { screenshot "$now" && pixel_is "$now" $cx $cy $grey; }

# Items from the bottom: Close Widget, Hide Widget for 1 min., Lock Widget.
menu_pick() {  # menu_pick UP-COUNT
  open_planet_menu
  local i; for ((i = 0; i < $1; i++)); do xdo key Up; sleep 0.1; done
  xdo key Return
  sleep 0.7
}
drag_by() {  # drag_by DX DY, from the planet's centre
  xdo mousemove $cx $cy mousedown 1 sleep 0.1 mousemove $((cx + $1 / 2)) $((cy + $2 / 2)) sleep 0.1 \
    mousemove $((cx + $1)) $((cy + $2)) sleep 0.1 mouseup 1
  sleep 0.5
}

# The menu covers what was beside the pointer, to its lower right only. The
# click must land on the planet: on the bare desktop openbox shows its own menu.
screenshot "$E2E_TMP/before.png"
xdo mousemove $cx $cy click 3
# A loaded machine may take a while to draw the menu: look again until it shows.
menu_at_pointer() {
  local right=$((cx + 40)) left=$((cx - 40)) row=$((cy + 10))
  screenshot "$E2E_TMP/menu.png" &&
    pixel_is_not "$E2E_TMP/before.png" $cx $cy $grey &&
    pixel_is_not "$E2E_TMP/menu.png" $right $row "$(pixel "$E2E_TMP/before.png" $right $row)" &&
    pixel_is "$E2E_TMP/menu.png" $left $row "$(pixel "$E2E_TMP/before.png" $left $row)"
}
check "a right-click opens the menu at the pointer" e2e_wait 5 menu_at_pointer
mkdir -p "$E2E_ROOT/build/screenshots" && cp "$E2E_TMP/menu.png" "$E2E_ROOT/build/screenshots/menu-open.png" 2>/dev/null
xdo key Escape
sleep 0.7

before=$(ini_get preventDragging)
menu_pick 3
check "Lock Widget writes preventDragging=1" ini_changes preventDragging "$before" 1 5
drag_by 40 40
check "a locked widget does not move, at ($(planet_place))" planet_at 300 200
# The same drag unlocked shows that the drag above reached the planet.
sleep 0.7
before=$(ini_get preventDragging)
menu_pick 3
check "Lock Widget again writes preventDragging=0" ini_changes preventDragging "$before" 0 5
drag_by 40 40
check "unlocked, the same drag moves it from (300, 200) to (340, 240), got ($(planet_place))" \
  planet_at 340 240
cx=$((cx + 40)) cy=$((cy + 40))

# Gone means drawn before the hide and not after it.
shown= gone=
hide_widget() { gone=; shown=; planet_shown && shown=1; menu_pick 2; }
hidden() { [ -n "$shown" ] && e2e_wait 5 planet_gone && gone=1; }
sleep 0.7
before=$(ini_get widgetHidden)
hide_widget
check "Hide Widget for 1 min. writes widgetHidden=1" ini_changes widgetHidden "$before" 1 5
check "and the planet is gone" hidden
while_hidden=$(ini_get widgetHidden)
started=$(date +%s)
back() { [ -n "$gone" ] && e2e_wait 70 planet_shown; }
check "the planet is back within 70 seconds" back
check "with widgetHidden=0" ini_changes widgetHidden "$while_hidden" 0 5
echo "  (back after $(( $(date +%s) - started )) s)"

sleep 0.7
hide_widget
check "Hide Widget hides it again" hidden
FIRST=$APP
start_app unhide
e2e_wait 15 app_ended
APP=$FIRST
revealed() { [ -n "$gone" ] && e2e_wait 7 planet_shown; }
check "a second 'Orvelle.exe unhide' reveals the widget within 7 seconds" revealed

sleep 0.7
was_running=
app_running && was_running=1
menu_pick 1
closed() { [ -n "$was_running" ] && e2e_wait 10 app_ended; }
check "Close Widget ends the process" closed
start_app
require_app_window
# The window manager may map the new window a moment before it reaches its place.
check "the next start comes up where the widget was left, (340, 240)" e2e_wait 5 planet_at 340 240
check "the widget ends on WM_CLOSE" close_app
e2e_finish
