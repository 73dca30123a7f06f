#!/usr/bin/env bash
# The native planet on an X desktop: without a compositor its window is cut to
# the picture's shape; once a compositor runs, the same window blends by its
# alpha. A drag is stored and the next start comes up there; Ctrl + wheel
# resizes; the menu's Close Widget ends the program. Without a compositor a
# faded planet stays on screen and reachable. Screenshots of the desktops in
# build/screenshots/.
export E2E_TARGET=linux
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux planet:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

# The desktop's colour is read beside the window: a compositor paints the
# root itself, in its own colour.
desktop=
read_desktop() { desktop=$(pixel "$1" 5 5); [ -n "$desktop" ]; }
write_settings firstTimeRun=false "maximiseFormX= 200" "maximiseFormY= 150" gaugeSize=40
start_app
require_app_window
xroot "rgb:3c/8c/50"
read -r X Y W H < <(window_geometry "$(planet_window)")
cx=$((200 + ${W:-0} / 2)) cy=$((150 + ${H:-0} / 2))
shot=$E2E_TMP/now.png
# The picture is on screen once its middle is no longer the desktop.
planet_drawn() { screenshot "$shot" && read_desktop "$shot" && pixel_is_not "$shot" $cx $cy "$desktop"; }
# A black desktop would not tell a see-through corner from a black one.
see_through() { [ "$desktop" != 0,0,0 ] && planet_covers "$1" "$2" && pixel_is "$shot" "$1" "$2" "$desktop"; }
# The four corners of the window, two pixels in.
corners_see_through() {
  local x y w h
  read -r x y w h < <(window_geometry "$(planet_window)")
  [ -n "${x:-}" ] && screenshot "$shot" && read_desktop "$shot" &&
    see_through $((x + 2)) $((y + 2)) && see_through $((x + w - 3)) $((y + 2)) &&
    see_through $((x + 2)) $((y + h - 3)) && see_through $((x + w - 3)) $((y + h - 3))
}
depth_of() { timeout "$E2E_X_SECONDS" xwininfo -id "$1" 2>/dev/null | awk '/Depth:/ { print $NF }'; }
has_32_bit_visual() { [ "$(depth_of "$(planet_window)")" = 32 ]; }
# Pixels of the window's square that show the desktop's exact colour.
desktop_pixels() {  # desktop_pixels FILE
  local x y w h
  read -r x y w h < <(window_geometry "$(planet_window)")
  [ -n "${x:-}" ] || return 1
  timeout 10 convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -fill white -opaque "rgb($desktop)" \
    -fill black +opaque white -format '%[fx:round(mean*w*h)]' info: 2>/dev/null
}

# ---------------------------------------------------------------- no compositor
check "it stands at its stored place (200, 150), got (${X:-?}, ${Y:-?})" planet_at 200 150
check "without a compositor the planet is drawn at its middle" e2e_wait 10 planet_drawn
check "and its window's four corners show the desktop through its shape" e2e_wait 10 corners_see_through
cp "$shot" "$E2E_TMP/plain.png"
cp "$shot" "$shots/linux-planet-plain.png"
plain_desktop=$(desktop_pixels "$E2E_TMP/plain.png")

# ---------------------------------------------------------------- compositor
# A compositor comes up while the program runs: the edge, cut hard by the
# shape before, is blended with the desktop now, so fewer of the window's
# pixels are the desktop's colour exactly; the corners stay see-through.
xcompmgr >/dev/null 2>&1 &
compositor=$!
E2E_PIDS+=($compositor)
blended() {
  local now
  screenshot "$shot" && read_desktop "$shot" && now=$(desktop_pixels "$shot") && [ -n "$now" ] && [ -n "$plain_desktop" ] &&
    [ "$now" -lt "$plain_desktop" ]
}
check "with a compositor the window has a 32-bit visual" has_32_bit_visual
check "the planet's soft edge blends with the desktop (${plain_desktop:-?} desktop pixels before)" e2e_wait 15 blended
check "and its corners show the desktop, not black" e2e_wait 10 corners_see_through
echo "    (desktop-coloured pixels in the window: ${plain_desktop:-?} with the shape, $(desktop_pixels "$shot") blended)"
cp "$shot" "$shots/linux-planet-composited.png"

# ---------------------------------------------------------------- Ctrl + wheel
# With the default direction ("down" enlarges) a turn up shrinks by 2 %.
read -r _ _ width_before _ < <(window_geometry "$(planet_window)")
before=$(ini_get gaugeSize)
sleep 0.7
xdo mousemove $cx $cy keydown ctrl click 4 keyup ctrl
check "Ctrl + wheel up writes gaugeSize=38" ini_changes gaugeSize "$before" 38 5
narrower() { local w; read -r _ _ w _ < <(window_geometry "$(planet_window)"); [ -n "${w:-}" ] && [ "$w" -lt "$width_before" ]; }
check "and the window is narrower than its $width_before pixels" e2e_wait 5 narrower
read -r _ _ W H < <(window_geometry "$(planet_window)")
cx=$((200 + W / 2)) cy=$((150 + H / 2))

# ---------------------------------------------------------------- drag
# The left and top edges are separate writes: wait for each.
sleep 0.7
xdo mousemove $cx $cy mousedown 1 sleep 0.1 mousemove $((cx + 30)) $((cy + 20)) sleep 0.1 \
  mousemove $((cx + 60)) $((cy + 40)) sleep 0.1 mouseup 1
check "a drag writes the new left edge, maximiseFormX= 260" e2e_wait 5 ini_raw_is maximiseFormX " 260"
check "and the top edge, maximiseFormY= 190" e2e_wait 5 ini_raw_is maximiseFormY " 190"
check "the window moved from (200, 150) to (260, 190), got ($(planet_place))" e2e_wait 5 planet_at 260 190
cx=$((cx + 60)) cy=$((cy + 40))

# ---------------------------------------------------------------- Close Widget
# The menu's last item, chosen from the bottom.
sleep 0.7
closed_by_menu() { app_running && choose_from_planet_menu 10 app_ended Up Return; }
check "the menu's Close Widget ends the program" closed_by_menu

# ---------------------------------------------------------------- the next start
start_app
require_app_window
check "the next start comes up where the widget was dragged, (260, 190), got ($(planet_place))" \
  e2e_wait 5 planet_at 260 190
check "at its stored size (${W}x${H})" eval '[ "$(window_geometry "$(planet_window)" | cut -d" " -f3-)" = "$W $H" ]'
check "started under the compositor, its corners show the desktop" e2e_wait 10 corners_see_through
check "the widget ends when the window manager closes it" close_app

# ---------------------------------------------------------------- faded, no compositor
# Opacity cannot be shown without a compositor: a planet at 30 % is still
# drawn, cut to its whole picture and reachable by the mouse, and the program
# says once why it is not faded.
kill "$compositor" 2>/dev/null
e2e_wait 5 pid_gone "$compositor" || e2e_abort "the compositor did not end within 5 s"
write_settings firstTimeRun=false "maximiseFormX= 200" "maximiseFormY= 150" gaugeSize=40 opacity=30
: >"$E2E_TMP/program.log"
start_app
require_app_window
read -r X Y W H < <(window_geometry "$(planet_window)")
cx=$((${X:-0} + ${W:-0} / 2)) cy=$((${Y:-0} + ${H:-0} / 2))
# The extents of the window's bounding shape, as "WxH+X+Y".
shape_extents() {
  timeout "$E2E_X_SECONDS" xwininfo -shape -id "$(planet_window)" 2>/dev/null |
    awk '/Window shape extents/ { print $NF }'
}
shape_covers_middle() {
  local w h x y
  IFS='x+' read -r w h x y < <(shape_extents)
  [ -n "${w:-}" ] && [ "$w" -gt $((W / 2)) ] && [ "$h" -gt $((H / 2)) ] &&
    [ "$x" -lt $((W / 2)) ] && [ "$y" -lt $((H / 2)) ]
}
check "at opacity=30 without a compositor the window's shape covers the planet ($(shape_extents) of ${W:-?}x${H:-?})" \
  e2e_wait 10 shape_covers_middle
check "and the planet is drawn at its middle, not the desktop" e2e_wait 10 planet_drawn
cp "$shot" "$shots/linux-planet-plain-faded.png"
# Its own menu, not the desktop's under a click that went through.
menu_opens_prefs() { open_planet_menu && xdo key Down Down Return && e2e_wait 10 prefs_shown; }
check "a right-click on it opens its menu, whose Widget Preferences opens the window" menu_opens_prefs
said_once() { [ "$(grep -c 'opacity below 100 % cannot be shown' "$E2E_TMP/program.log")" = 1 ]; }
check "it says once that the opacity cannot be shown" e2e_wait 5 said_once
check "the widget ends when the window manager closes it" close_app
[ "$E2E_FAILED" -eq 0 ] || { echo "    program output:"; tail -n 20 "$E2E_TMP/program.log" | sed 's/^/      /'; }
e2e_finish
