#!/usr/bin/env bash
# The native preferences window on a dark desktop theme (GTK_THEME=Adwaita:dark)
# and at 144 dpi. The program's own theme decides its colours: with its light
# and with its dark theme, a drop-down list, a text box and a button show dark
# text on a light face, the selected tab's border shows, and the window has
# the theme's shade. Every tab is pictured: build/screenshots/linux-dark-<tab>.png
# and linux-144dpi-<tab>.png.
export E2E_TARGET=linux
export E2E_SCREEN=1920x1600x24
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux desktop look:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

# A picture of the window's client area, as large as the window.
shot_of_window() {  # shot_of_window FILE
  local w h size
  rm -f "$1"
  read -r _ _ w h < <(window_geometry "$(prefs_window)")
  timeout 10 import -window "$(prefs_window)" "$1" 2>/dev/null || return 1
  size=$(timeout 10 identify -format '%w %h' "$1" 2>/dev/null)
  [ -n "${w:-}" ] && [ "$size" = "$w $h" ]
}
# The preferences window of a fresh start with these settings. Where it
# stands does not matter: its pictures are its own window's.
open_prefs_with() {  # open_prefs_with SETTING...
  rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME"
  write_settings firstTimeRun=false gaugeSize=10 "maximiseFormX= 1250" "maximiseFormY= 20" "$@"
  start_app
  require_app_window
  xroot '#808080'
  check "the planet's menu opens the preferences window" choose_from_planet_menu 10 prefs_shown Down Down Return
}
# A click on the tab selects it (lastSelectedTab is written at once).
select_tab() {  # select_tab TAB
  local before; before=$(ini_get lastSelectedTab)
  window_settles
  click_tab "$1"
  check "a click on the $1 tab selects it" ini_changes lastSelectedTab "$before" "$1" 5
  xdo mousemove 5 5  # off the controls: no tooltip in the picture
  window_settles
}
tour_tabs() {  # tour_tabs PREFIX: every tab, General last, pictured as PREFIX-<tab>.png
  local tab
  for tab in config fonts sounds position development window about general; do
    select_tab $tab
    check "a picture of the $tab tab, $(basename "$1")-$tab.png" shot_of_window "$1-$tab.png"
  done
}

# A rectangle of the client area in twips, as "WxH+X+Y" in the picture's pixels.
region() {
  local s=${GDK_SCALE:-1} t=$TWIPS_PER_PIXEL
  echo "$(($3 * s / t))x$(($4 * s / t))+$(($1 * s / t))+$(($2 * s / t))"
}
# dark_on_light FILE X Y W H (twips): in the rectangle, text is dark on a
# light face. The face is the most common grey, and light; some pixels are
# near black (the text's strokes: a light text's dark shadow is not), none
# lighter than the face (a light text). Says what it found when not.
dark_on_light() {
  local found
  found=$(timeout 10 convert "$1" -crop "$(region "$2" "$3" "$4" "$5")" +repage -colorspace Gray -depth 8 txt:- 2>/dev/null |
    awk -F'[()]' 'NR > 1 { split($2, v, ","); count[v[1] + 0]++; n++ }
      END {
        for (g in count) if (count[g] > most) { most = count[g]; face = g + 0 }
        for (g in count) { if (g + 0 < 80) dark += count[g]; if (g + 0 > face + 10) light += count[g] }
        printf "%d %.3f %.3f\n", face, dark / n, light / n
      }') || return 1
  local face dark light
  read -r face dark light <<<"$found"
  awk -v f="${face:-0}" -v d="${dark:-0}" -v l="${light:-1}" 'BEGIN { exit !(f > 170 && d >= 0.02 && l <= 0.005) }' && return 0
  echo "       (face grey ${face:-?} of 255; ${dark:-?} of the pixels near black, ${light:-?} lighter than the face)"
  return 1
}
# dark_line FILE X Y1 Y2 (twips): a column of the client area holds a dark line.
dark_line() {
  local least
  least=$(timeout 10 convert "$1" -crop "$(region "$2" "$3" 15 $(($4 - $3)))" +repage -colorspace Gray \
    -format '%[fx:minima]' info: 2>/dev/null) || return 1
  awk -v l="${least:-1}" 'BEGIN { exit !(l < 0.5) }' && return 0
  echo "       (its darkest pixel: ${least:-?})"
  return 1
}
# Where the checks look, in twips of the client area: the Config tab's
# Mouse Wheel Resize list and the Config tab button's left edge; the Fonts
# tab's font name box and its Font button; a bare spot of the Config tab.
the_list=(3330 2460 1170 225)
tab_edge=(1260 150 900)
name_box=(3330 1635 2670 225)
font_button=(7590 1620 750 255)
bare_spot=(4500 4500)

looks_right() {  # looks_right THEME SHADE PREFIX
  select_tab config
  shot_of_window "$3-config.png"
  check "$1 theme: the list shows dark text on a light face" dark_on_light "$3-config.png" "${the_list[@]}"
  check "$1 theme: the selected tab's border shows" dark_line "$3-config.png" "${tab_edge[@]}"
  check "$1 theme: the window has the theme's shade $2" \
    pixel_is "$3-config.png" $((bare_spot[0] / TWIPS_PER_PIXEL)) $((bare_spot[1] / TWIPS_PER_PIXEL)) "$2"
  select_tab fonts
  shot_of_window "$3-fonts.png"
  check "$1 theme: the font name box shows dark text on a light face" dark_on_light "$3-fonts.png" "${name_box[@]}"
  check "$1 theme: the Font button's caption is dark on a light face" dark_on_light "$3-fonts.png" "${font_button[@]}"
}

# ---------------------------------------------------------------- a dark desktop
export GTK_THEME=Adwaita:dark
open_prefs_with skinTheme=light
looks_right light 240,240,240 "$E2E_TMP/light"
tour_tabs "$shots/linux-dark"
check "the widget ends when the window manager closes it" close_app

open_prefs_with skinTheme=dark
looks_right dark 212,208,199 "$shots/linux-dark-theme-dark"
check "the widget ends when the window manager closes it" close_app
unset GTK_THEME

# ---------------------------------------------------------------- 144 dpi
# GTK takes the desktop's font resolution from the X resources.
echo "Xft.dpi: 144" | timeout "$E2E_X_SECONDS" xrdb -merge
TWIPS_PER_PIXEL=10
open_prefs_with
tour_tabs "$shots/linux-144dpi"
check "the widget ends when the window manager closes it" close_app
[ "$E2E_FAILED" -eq 0 ] || { echo "    program output:"; tail -n 20 "$E2E_TMP/program.log" | sed 's/^/      /'; }
e2e_finish
