#!/usr/bin/env bash
# A second plain start, as from the desktop's menu while the widget runs from
# autostart: the second process ends at once without a planet window of its
# own, and the running copy shows its hidden planet again and brings it in
# front of the windows that covered it. Its place is not overwritten.
export E2E_TARGET=linux
source "$(dirname "$0")/../lib.sh"
e2e_setup
echo "linux later copy:"

# A hide of 20 minutes: only the second start can bring the planet back.
write_settings firstTimeRun=false "maximiseFormX= 300" "maximiseFormY= 200" gaugeSize=40 hidingTime=3 windowLevel=1
start_app
require_app_window
FIRST=$APP
planet=$(planet_window)
xroot '#808080'
read -r X Y W H < <(window_geometry "$planet")
cx=$((X + W / 2)) cy=$((Y + H / 2))
grey="128,128,128"
now=$E2E_TMP/now.png
planet_shown() { screenshot "$now" && pixel_is_not "$now" $cx $cy $grey; }
planet_gone() { screenshot "$now" && pixel_is "$now" $cx $cy $grey; }
check "the planet is drawn at its middle" e2e_wait 10 planet_shown

# Items from the bottom: Close Widget, Hide Widget for 20 min.
sleep 0.7
check "Hide Widget hides the planet" choose_from_planet_menu 10 planet_gone Up Up Return
check "and writes widgetHidden=1" e2e_wait 5 ini_is widgetHidden 1
# A window of another program over the planet's middle.
xmessage -geometry 300x200+$((cx - 150))+$((cy - 100)) "a window over the planet" >/dev/null 2>&1 &
E2E_PIDS+=($!)
cover=
covered() { cover=$(xdo search --onlyvisible --name '^xmessage$' | head -n 1); [ -n "$cover" ] && window_covers "$cover" $cx $cy; }
e2e_wait 10 covered || e2e_abort "the covering window did not come up within 10 s"
# The windows the window manager holds, lowest first.
stacking() { timeout "$E2E_X_SECONDS" xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed 's/.*# //; s/,//g'; }
topmost() { stacking | awk '{ print $NF }'; }
same_window() { [ -n "$1" ] && [ -n "$2" ] && [ $(($1)) -eq $(($2)) ]; }
check "the covering window is in front of the planet" e2e_wait 5 same_window "$(topmost)" "$cover"
place_before=$(ini_raw maximiseFormX),$(ini_raw maximiseFormY)

# ---------------------------------------------------------------- the second start
# Every planet window on the display while the second copy lives, mapped or
# not, and the windows of the second process that were mapped.
planet_windows() { xdo search --name '^planet Widget$' 2>/dev/null | wc -l; }
most_windows=0 second_windows=
watch_second() {
  local n
  n=$(planet_windows); [ "$n" -gt "$most_windows" ] && most_windows=$n
  second_windows+=$(xdo search --onlyvisible --pid "$SECOND" 2>/dev/null)
  pid_gone "$SECOND"
}
started=$EPOCHREALTIME
start_app
SECOND=$APP APP=$FIRST
check "the second start ends by itself within 5 s" e2e_wait_fast 5 watch_second
wait "$SECOND"
check "with status 0" [ $? -eq 0 ]
echo "    (the second process lived $(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }') s)"
check "no second planet window came up meanwhile (at most $most_windows planet window)" [ "$most_windows" -eq 1 ]
check "the second process showed no window at all" [ -z "$second_windows" ]
check "the first copy shows its planet again within 3 s, well before its settings timer's tick" \
  e2e_wait 3 eval 'same_window "$(topmost)" "$planet" && planet_shown'
check "it stands in front of the covering window" same_window "$(topmost)" "$planet"
check "the request is removed from the file" e2e_wait 5 ini_is unhide ""
check "the first copy keeps running" app_running
check "its place in the file is its own, ($place_before)" [ "$(ini_raw maximiseFormX),$(ini_raw maximiseFormY)" = "$place_before" ]
mkdir -p "$E2E_ROOT/build/screenshots" && cp "$now" "$E2E_ROOT/build/screenshots/linux-later-copy.png"

# ---------------------------------------------------------------- when the first copy has gone
check "the widget ends when the window manager closes it" close_app
start_app
check "a start after it ended is a first copy again" require_app_window
close_app
e2e_finish
