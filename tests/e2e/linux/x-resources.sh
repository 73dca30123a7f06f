#!/usr/bin/env bash
# What the X server holds for the native program stays level while it is
# used: opening the preferences window, switching it to the light theme and
# back, and closing it, eight times more, leaves no more windows, pixmaps or
# graphics contexts than the first time did. Pictures are left out: cairo
# keeps one per shade of translucent black that GTK's fades pass through, and
# a few per colour, for as long as the connection lasts (some 290 at most).
# With a compositor, as on most desktops.
export E2E_TARGET=linux
source "$(dirname "$0")/../lib.sh"
source "$E2E_ROOT/tests/gtk/xresources.sh"
e2e_setup
echo "linux X resources:"
xcompmgr >/dev/null 2>&1 &
E2E_PIDS+=($!)

write_settings firstTimeRun=false "maximiseFormX= 900" "maximiseFormY= 80" gaugeSize=30 skinTheme=dark \
  lastSelectedTab=general
start_app
require_app_window
# The window's own menu, from the bottom: Close Preferences, then Theme
# Colours, whose submenu opens on Light with the dark theme below it.
switch_theme() {  # switch_theme light|dark
  local before keys=(Return)
  before=$(ini_get skinTheme)
  [ "$1" = dark ] && keys=(Down Return)
  xdo mousemove $(client_point 4000 3300) click 3
  sleep 0.8
  xdo key Up Up Right
  sleep 0.5
  xdo key "${keys[@]}"
  ini_changes skinTheme "$before" "$1" 5
}
use_prefs() {
  choose_from_planet_menu 10 prefs_shown Down Down Return || return 1
  window_settles
  switch_theme light && switch_theme dark || return 1
  timeout "$E2E_X_SECONDS" wmctrl -i -c "$(prefs_window)" >/dev/null 2>&1
  e2e_wait 10 prefs_gone
}
# "windows GCs pixmaps pictures", the pointer off the program's windows.
held() { xdo mousemove 5 5; sleep 0.5; x_resources "$APP" | awk '{ print $1, $2, $3, $4 }'; }
no_more() { [ -n "$1" ] && [ -n "$2" ] && [ "$2" -le "$1" ]; }  # no_more BEFORE AFTER

check "the preferences window opens, switches its theme and closes" use_prefs
read -r windows0 gcs0 pixmaps0 pictures0 < <(held)
rounds=0
for round in 1 2 3 4 5 6 7 8; do use_prefs && rounds=$((rounds + 1)); done
check "and does so eight times more ($rounds)" [ "$rounds" -eq 8 ]
read -r windows gcs pixmaps pictures < <(held)
check "no more X windows than after the first time (${windows0:-?} -> ${windows:-?})" no_more "${windows0:-}" "${windows:-}"
check "no more pixmaps (${pixmaps0:-?} -> ${pixmaps:-?})" no_more "${pixmaps0:-}" "${pixmaps:-}"
check "no more graphics contexts (${gcs0:-?} -> ${gcs:-?})" no_more "${gcs0:-}" "${gcs:-}"
echo "    (pictures: ${pictures0:-?} after the first time, ${pictures:-?} after nine)"
check "the widget ends when the window manager closes it" close_app
e2e_finish
