#!/usr/bin/env bash
# Themes and balloon help of the preferences window: it opens in the stored
# dark theme, the right-click menu's Theme Colours submenu turns it light
# (screenshots of both in build/screenshots/), and resting the pointer on a
# panel shows its balloon, which goes again when the pointer leaves.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "themes:"
shots="$E2E_ROOT/build/screenshots"
mkdir -p "$shots"

DARK='rgb(212,208,199)'
LIGHT='rgb(240,240,240)'

# The share (0..1) of a picture's pixels that have exactly one colour.
share_of() { timeout 10 /usr/bin/convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" \
               -colorspace gray -format '%[fx:mean]' info: 2>/dev/null; }
mostly() {  # mostly FILE COLOUR: more than half of the picture
  local s; s=$(share_of "$1" "$2"); [ -n "$s" ] && awk -v s="$s" 'BEGIN { exit !(s > 0.5) }'
}
hardly() {  # hardly FILE COLOUR: under 1 % of the picture
  local s; s=$(share_of "$1" "$2"); [ -n "$s" ] && awk -v s="$s" 'BEGIN { exit !(s < 0.01) }'
}
prefs_shot() {
  rm -f "$1"
  timeout 10 import -window "$(prefs_window)" "$1" 2>/dev/null && [ -s "$1" ]
}

# Every mapped top-level X window, one id a line.
top_windows() {
  timeout "$E2E_X_SECONDS" xwininfo -root -children 2>/dev/null |
    awk '/^ +0x/ { print $1 }' | while read -r id; do
      timeout "$E2E_X_SECONDS" xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && echo "$id"
    done | sort
}

# ---------------------------------------------------------------- dark

# A first start opens the window, on the General tab, in the stored theme.
write_settings skinTheme=dark enableTooltips=1 enableBalloonTooltips=1 lastSelectedTab=general
start_app
require_app_window
require_prefs_window
xroot '#808080'
window_settles
check "the window opens in the dark theme and writes it back" e2e_wait 5 ini_is skinTheme dark
prefs_shot "$shots/prefs-dark.png"
check "the dark window is drawn in its shade 212, 208, 199" mostly "$shots/prefs-dark.png" "$DARK"

# The sliders of the Configuration tab and the about text take the shade too.
declare -A tab_middle=([general]=705 [config]=1680 [about]=8182)
click_tab() { held_click $(client_point "${tab_middle[$1]}" 345); }
for tab in config about; do
  before_tab=$(ini_get lastSelectedTab)
  click_tab $tab
  check "the $tab tab is selected" ini_changes lastSelectedTab "$before_tab" $tab 5
  xdo mousemove 5 5  # the tab picture's own tooltip would cover the picture
  window_settles
  prefs_shot "$shots/prefs-dark-$tab.png"
  check "the $tab tab is drawn in the dark shade" mostly "$shots/prefs-dark-$tab.png" "$DARK"
done
click_tab general
check "back on the General tab" e2e_wait 5 ini_is lastSelectedTab general
window_settles

# ---------------------------------------------------------------- light

# The right-click menu, from the bottom: Close Preferences, then Theme Colours;
# its submenu opens on Light.
open_theme_submenu() {
  xdo mousemove $(client_point 4000 3300) click 3
  sleep 0.8
  xdo key Up Up Right
  sleep 0.5
}
open_theme_submenu
xdo key Return
check "Light Theme Enable writes the light theme" ini_changes skinTheme dark light 5
sleep 0.5
xdo mousemove 5 5
window_settles
prefs_shot "$shots/prefs-light.png"
check "the light window is drawn in its shade 240, 240, 240" mostly "$shots/prefs-light.png" "$LIGHT"
check "and the dark shade is gone from it" hardly "$shots/prefs-light.png" "$DARK"

# ---------------------------------------------------------------- balloon

# The General panel's empty lower part: the inner frame, no control there.
before=$(top_windows)
read -r bx by < <(client_point 4000 3300)
xdo mousemove "$bx" "$by"
sleep 0.2
xdo mousemove $((bx + 3)) $((by + 2))  # a move the balloon's own watch sees
new_window() { comm -13 <(echo "$before") <(top_windows) | head -n 1; }
balloon_up() { [ -n "$(new_window)" ]; }
check "resting on the General panel shows a balloon window" e2e_wait 5 balloon_up
balloon=$(new_window)
sleep 0.5
screenshot "$shots/balloon.png"
read -r wx wy ww wh < <(window_geometry "$balloon")
echo "    balloon window $balloon at ${wx:-?},${wy:-?} size ${ww:-?}x${wh:-?}"
balloon_sized() { [ -n "${ww:-}" ] && [ "$ww" -ge 150 ] && [ "$wh" -ge 40 ]; }
check "the balloon is big enough for a title and wrapped text" balloon_sized
near_pointer() { [ -n "${wx:-}" ] && [ $((wx - bx)) -lt 400 ] && [ $((bx - wx)) -lt 400 ] &&
                 [ $((wy - by)) -lt 200 ] && [ $((by - wy)) -lt 200 ]; }
check "it appears beside the pointer" near_pointer
balloon_gone() { ! top_windows | grep -qx "$balloon"; }
xdo mousemove 5 5
check "leaving the panel hides the balloon" e2e_wait 5 balloon_gone

close_app
e2e_finish
