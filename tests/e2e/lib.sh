#!/usr/bin/env bash
# Shared steps of the end-to-end tests: a private X display and Wine prefix,
# the real Orvelle.exe, polling with deadlines, the settings file, screenshots.
# The same steps drive the native Linux program: E2E_TARGET=linux (or an
# E2E_EXE that is not an .exe) switches, here only, how the program starts
# and ends and where its settings live; the checks stay the same.
# A test sources this file, calls e2e_setup, starts the program, calls
# require_app_window, and ends with e2e_finish. Every X query and every wait
# here is bounded, so a missing or broken program fails a test in seconds.
set -uo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$E2E_ROOT/tests/gtk/glib-messages.sh"
if [ -z "${E2E_TARGET:-}" ]; then
  case ${E2E_EXE:-.exe} in *.exe | *.EXE) E2E_TARGET=wine ;; *) E2E_TARGET=linux ;; esac
fi
case $E2E_TARGET in
  wine)  E2E_EXE=${E2E_EXE:-$E2E_ROOT/dist/Orvelle-win64/Orvelle.exe} ;;
  linux) E2E_EXE=${E2E_EXE:-$E2E_ROOT/dist/Orvelle-linux/orvelle} ;;
  *) echo "  FAIL E2E_TARGET must be wine or linux, not '$E2E_TARGET'"; exit 1 ;;
esac
export E2E_TARGET
on_linux() { [ "$E2E_TARGET" = linux ]; }
E2E_PASSED=0
E2E_FAILED=0
E2E_PIDS=()
E2E_X_SECONDS=5      # longest an X query or an input command may take
E2E_POLL=${E2E_POLL:-0.2}
E2E_SCREEN=${E2E_SCREEN:-1920x1080x24}  # a test whose windows are taller sets a larger one

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Ends the test at once with one line that says why.
e2e_abort() {
  echo "  FAIL $*"
  exit 1
}

# X clients that never hang a test: a dead display or a wrong window id
# makes them fail after a few seconds instead of waiting.
xdo() { timeout "$E2E_X_SECONDS" xdotool "$@"; }
xroot() { timeout "$E2E_X_SECONDS" xsetroot -solid "$1" 2>/dev/null; }

# Xvfb on a free display, openbox, and a prefix (a copy of $E2E_TEMPLATE_PREFIX when given).
e2e_setup() {
  [ -f "$E2E_EXE" ] || e2e_abort "no program to test: $E2E_EXE does not exist"
  E2E_TMP=$(mktemp -d /tmp/orvelle-e2e-XXXXXX)
  # Set before the clean-up can run: it stops this prefix's server, never another's.
  on_linux || export WINEPREFIX=$E2E_TMP/pfx
  trap e2e_cleanup EXIT
  local display xvfb=
  # Another test may take the same free number at the same moment: a server
  # that did not come up (or died) sends us on to the next number.
  for display in $(seq 140 199); do
    [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] && continue
    Xvfb ":$display" -screen 0 "$E2E_SCREEN" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:$display
    xvfb_up "$xvfb" && break
    kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=
  done
  [ -n "$xvfb" ] || e2e_abort "no X display could be started (tried :140 to :199)"
  E2E_PIDS+=("$xvfb")
  openbox --sm-disable >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  if on_linux; then
    linux_setup
    return
  fi
  if [ -n "${E2E_TEMPLATE_PREFIX:-}" ] && [ -d "$E2E_TEMPLATE_PREFIX" ]; then
    cp -a "$E2E_TEMPLATE_PREFIX" "$WINEPREFIX"
  else
    timeout 180 wineboot -i >/dev/null 2>&1 || e2e_abort "wineboot could not make a Wine prefix within 180 s"
  fi
  E2E_SETTINGS="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Orvelle/settings.ini"
}
# The native program's user: a home, config and runtime folder of the test's
# own, GTK on X11, no accessibility bus to look for. The window manager must
# have claimed the screen, or the first window is mapped unframed.
linux_setup() {
  export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/config XDG_RUNTIME_DIR=$E2E_TMP/run
  export XDG_CACHE_HOME=$E2E_TMP/cache XDG_DATA_HOME=$E2E_TMP/data
  export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
  unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" &&
    chmod 700 "$XDG_RUNTIME_DIR"
  e2e_wait 10 window_manager_up || e2e_abort "openbox did not claim the screen within 10 s"
  E2E_SETTINGS="$XDG_CONFIG_HOME/Orvelle/settings.ini"
}
window_manager_up() { timeout "$E2E_X_SECONDS" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# Our own server answers within 10 s; one that ended lost the number to another.
xvfb_up() {
  local deadline=$(( $(date +%s) + 10 ))
  while pid_alive "$1" && [ "$(date +%s)" -lt "$deadline" ]; do
    timeout 3 xdpyinfo >/dev/null 2>&1 && pid_alive "$1" && return 0
    sleep 0.1
  done
  return 1
}

e2e_cleanup() {
  on_linux || timeout 20 wineserver -k >/dev/null 2>&1
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1; done
  for pid in "${E2E_PIDS[@]}"; do
    e2e_wait 5 pid_gone "$pid" || kill -KILL "$pid" >/dev/null 2>&1
  done
  wait >/dev/null 2>&1
  rm -rf "$E2E_TMP"
}

# e2e_wait SECONDS COMMAND...: true as soon as the command succeeds.
e2e_wait() {
  local deadline=$(( $(date +%s) + $1 )); shift
  while :; do
    "$@" && return 0
    [ "$(date +%s)" -ge "$deadline" ] && return 1
    sleep "$E2E_POLL"
  done
}
# The same with a short step, for a state that lasts only a moment.
e2e_wait_fast() { E2E_POLL=0.02 e2e_wait "$@"; }

# A process that ended stays a zombie until it is reaped: kill -0 alone would say alive.
pid_alive() { kill -0 "$1" 2>/dev/null && ! [ "$(ps -o stat= -p "$1" 2>/dev/null | cut -c1)" = Z ]; }
pid_gone() { ! pid_alive "$1"; }

# The value of a key in the settings file ("" when absent), as the program reads it.
ini_get() {
  [ -f "$E2E_SETTINGS" ] || return 0
  tr -d '\r' <"$E2E_SETTINGS" | awk -F= -v key="$1" '
    tolower($1) == tolower(key) { sub(/^[^=]*=/, ""); gsub(/^[ \t]+|[ \t]+$/, ""); print; exit }'
}
ini_is() { [ "$(ini_get "$1")" = "$2" ]; }
# The text after "=" exactly as stored, blanks included ("" when absent).
ini_raw() {
  [ -f "$E2E_SETTINGS" ] || return 0
  tr -d '\r' <"$E2E_SETTINGS" | awk -v key="$1" '
    { name = $0; sub(/=.*/, "", name) } tolower(name) == tolower(key) && /=/ { sub(/^[^=]*=/, ""); print; exit }'
}
ini_raw_is() { [ "$(ini_raw "$1")" = "$2" ]; }
# ini_changes KEY BEFORE VALUE SECONDS: the key, known to hold BEFORE, is
# written with a different VALUE within the time. Passes only on a real write.
ini_changes() {
  [ "$2" != "$3" ] || { echo "    (the key $1 already held $3 before the action)"; return 1; }
  e2e_wait "$4" ini_is "$1" "$3"
}

write_settings() {
  mkdir -p "$(dirname "$E2E_SETTINGS")"
  printf '%s\r\n' "[Software\\Orvelle]" "$@" >"$E2E_SETTINGS"
}

# Starts the program with the given arguments as a direct child; sets APP.
# The native program's messages go to a file a failing test can show.
start_app() {
  if on_linux; then
    "$E2E_EXE" "$@" >>"$E2E_TMP/program.log" 2>&1 &
  else
    wine "$E2E_EXE" "$@" >/dev/null 2>&1 &
  fi
  APP=$!
  E2E_PIDS+=("$APP")
}
app_running() { pid_alive "$APP"; }
app_ended() { ! app_running; }

# The program is running and its planet window is mapped, within SECONDS
# (20 by default); otherwise the test ends here with one line saying which.
require_app_window() {
  local seconds=${1:-20} deadline
  deadline=$(( $(date +%s) + seconds ))
  while :; do
    app_running || e2e_abort "$(basename "$E2E_EXE") ended before its window \"planet Widget\" was mapped"
    planet_mapped && return 0
    [ "$(date +%s)" -ge "$deadline" ] &&
      e2e_abort "$(basename "$E2E_EXE") is running but its window \"planet Widget\" was not mapped within $seconds s"
    sleep "$E2E_POLL"
  done
}

# Ends the program as a user would (WM_CLOSE); true when it ended in time.
# Wine 8's taskkill finds no process by image name, so it gets the ids.
# On a loaded machine the debugger that lists the processes may be too slow
# the first time: later rounds ask again.
# When it fails it says what each round found, so a rare failure can be read.
close_app() {
  # The window is looked for a while: a reload or a loaded machine may leave
  # the X window between its old and new self for a moment.
  if ! app_running || ! e2e_wait 10 planet_mapped; then
    echo "       (no widget to close: process $(app_running && echo running || echo ended), window $(planet_mapped && echo up || echo gone))"
    return 1
  fi
  local pid pids round said=""
  on_linux && { close_native_app; return; }
  for round in 1 2 3; do
    pids=$(windows_pids Orvelle.exe | tr '\n' ' ')
    for pid in $pids; do
      timeout 20 wine taskkill /pid "$((16#$pid))" >/dev/null 2>&1
      said+=" taskkill /pid $((16#$pid)) -> $?;"
    done
    e2e_wait 20 app_ended && return 0
    said+=" round $round found [${pids% }], window $(planet_mapped && echo up || echo gone);"
  done
  echo "       (the widget did not end:$said)"
  return 1
}
# The window manager asks the planet's window to close (WM_DELETE_WINDOW), as
# a user's Alt+F4 does: the program takes its own exit path.
close_native_app() {
  local round said=""
  for round in 1 2 3; do
    timeout "$E2E_X_SECONDS" wmctrl -i -c "$(planet_window)" >/dev/null 2>&1
    said+=" wmctrl -c -> $?;"
    e2e_wait 10 app_ended && return 0
    planet_mapped || e2e_wait 10 planet_mapped
  done
  echo "       (the widget did not end:$said)"
  return 1
}
windows_pids() {  # the Windows process ids (hexadecimal) of the prefix's processes of one image
  echo "info process" | timeout 30 wine winedbg 2>/dev/null |
    awk -v image="'$1'" 'tolower($NF) == tolower(image) { sub(/^=/, "", $1); print $1 }'
}

# The X window of the planet: the mapped Wine window titled "planet Widget".
# Looked up afresh each time: Wine may replace a Windows window's X window.
planet_window() { xdo search --onlyvisible --name '^planet Widget$' 2>/dev/null | head -n 1; }
planet_mapped() { [ -n "$(planet_window)" ]; }
window_geometry() {  # prints X Y W H of an X window; nothing for no window
  [ -n "$1" ] || return 1
  timeout "$E2E_X_SECONDS" xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}/Width:/{w=$NF}/Height:/{h=$NF}
         END{if (x != "") print x, y, w, h}'
}
# window_at WINDOW X Y: the window exists and its top-left corner is at (X, Y).
window_at() {
  local x y
  read -r x y _ < <(window_geometry "$1")
  [ -n "${x:-}" ] && [ "$x" = "$2" ] && [ "$y" = "$3" ]
}
# window_covers WINDOW X Y: the point lies inside the window.
window_covers() {
  local x y w h
  read -r x y w h < <(window_geometry "$1")
  [ -n "${x:-}" ] && [ "$2" -ge "$x" ] && [ "$2" -lt $((x + w)) ] && [ "$3" -ge "$y" ] && [ "$3" -lt $((y + h)) ]
}
planet_at() { window_at "$(planet_window)" "$1" "$2"; }
planet_covers() { window_covers "$(planet_window)" "$1" "$2"; }
# Where the planet window is now, as "X Y" (or "none").
planet_place() {
  local g; g=$(window_geometry "$(planet_window)")
  [ -n "$g" ] && echo "${g% * *}" || echo none
}
screenshot() {  # a failed screenshot leaves no file behind, never an old one
  rm -f "$1"
  timeout 10 import -window root "$1" 2>/dev/null && [ -s "$1" ]
}
# "r,g,b" of one pixel (0-255), whatever colour space the picture was saved in.
pixel() { timeout 10 /usr/bin/convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info: 2>/dev/null; }
# pixel_is / pixel_is_not FILE X Y RGB: false when the pixel cannot be read.
# A colour that could not be read on either side never passes.
pixel_is() { local p; [ -n "$4" ] && p=$(pixel "$1" "$2" "$3") && [ -n "$p" ] && [ "$p" = "$4" ]; }
pixel_is_not() { local p; [ -n "$4" ] && p=$(pixel "$1" "$2" "$3") && [ -n "$p" ] && [ "$p" != "$4" ]; }

# A fresh prefix in place of the test's own, at another screen scaling. The
# native program gets a fresh config folder and GTK's whole scale factor.
fresh_prefix_at() {  # fresh_prefix_at DPI
  if on_linux; then
    [ $(($1 % 96)) -eq 0 ] || e2e_abort "GTK scales by whole factors on X11: no $1 dpi"
    rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME"
    export GDK_SCALE=$(($1 / 96))
    return
  fi
  timeout 20 wineserver -k >/dev/null 2>&1
  rm -rf "$WINEPREFIX"
  if [ -n "${E2E_TEMPLATE_PREFIX:-}" ] && [ -d "$E2E_TEMPLATE_PREFIX" ]; then
    cp -a "$E2E_TEMPLATE_PREFIX" "$WINEPREFIX"
  else
    timeout 180 wineboot -i >/dev/null 2>&1
  fi
  timeout 20 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  timeout 30 wineserver -w
}

# ---------------------------------------------------------------- error reports
# The program's error report is a message box titled "Orvelle".
report_box() { xdo search --onlyvisible --name '^Orvelle$' 2>/dev/null | head -n 1; }
report_shown() { app_running && [ -n "$(report_box)" ]; }
report_gone() { [ -z "$(report_box)" ]; }
# answer_report SECONDS: a report comes within the time and is answered (OK);
# false when none came or it stayed on screen.
answer_report() {
  local try
  for try in 1 2 3; do
    e2e_wait "$1" report_shown || return 1
    xdo windowactivate --sync "$(report_box)" 2>/dev/null
    xdo key Return
    e2e_wait 5 report_gone && return 0
  done
  return 1
}
# answer_reports SECONDS: answers the reports that come (five at most), each
# within the time of the one before, and says how many there were.
answer_reports() {
  local n=0
  while [ $n -lt 5 ] && answer_report "$1"; do n=$((n + 1)); done
  [ $n -eq 0 ] || echo "    ($n error report(s) answered)"
}

# ---------------------------------------------------------------- the preferences window
# The window's title: the tests find the window by it.
PREFS_TITLE='Tamsery Preferences'
prefs_window() { xdo search --onlyvisible --name "^${PREFS_TITLE}\$" 2>/dev/null | head -n 1; }
prefs_shown() { [ -n "$(prefs_window)" ]; }
prefs_gone() { ! prefs_shown; }
require_prefs_window() {
  e2e_wait 20 prefs_shown || e2e_abort "the preferences window did not appear within 20 s"
}
# Moves the preferences window to (X, Y) and waits until it stands there: a
# window mapped a moment ago may miss a move asked too early.
move_prefs_window() {
  local try
  for try in 1 2 3; do
    e2e_wait 5 prefs_shown && xdo windowmove "$(prefs_window)" "$1" "$2" 2>/dev/null
    e2e_wait 3 window_at "$(prefs_window)" "$1" "$2" && return 0
  done
  return 1
}
# Twips of the window's client area to screen pixels: 15 at 96 dpi; a test at
# another resolution sets TWIPS_PER_PIXEL. GDK_SCALE multiplies GTK's pixels.
TWIPS_PER_PIXEL=15
client_point() {  # client_point X_TWIPS Y_TWIPS -> "x y" on the screen
  local x y scale=1
  on_linux && scale=${GDK_SCALE:-1}
  read -r x y _ < <(window_geometry "$(prefs_window)")
  [ -n "${x:-}" ] && echo $((x + $1 * scale / TWIPS_PER_PIXEL)) $((y + $2 * scale / TWIPS_PER_PIXEL))
}
# held_click X Y: a left click as a hand makes it, the button held about
# 120 ms; an instant click would hide a press that loses its release.
held_click() { xdo mousemove "$1" "$2" sleep 0.05 mousedown 1 sleep 0.12 mouseup 1; }
click_at_twips() {
  local point; point=$(client_point "$1" "$2") || return 1
  held_click $point
}
# The tab buttons' left edges and widths, and where their pictures sit.
declare -A tab_left=([general]=240 [config]=1260 [fonts]=2280 [sounds]=3300 [position]=4320
                     [development]=5340 [window]=6705 [about]=7725)
declare -A tab_width=([general]=945 [config]=945 [fonts]=945 [sounds]=945 [position]=945
                      [development]=1290 [window]=945 [about]=945)
picture_middle_y=$((-15 + 60 + 300))
click_tab() { click_at_twips $((tab_left[$1] + tab_width[$1] / 2)) $picture_middle_y; }

# The window's "x y w h" once it holds still (a tab sets its height, the
# window manager places it); gives up after about 8 s and prints the last.
prefs_settled_geometry() {
  local last="" now="" i
  for i in $(seq 25); do
    sleep 0.3
    now=$(window_geometry "$(prefs_window)")
    [ -n "$now" ] && [ "$now" = "$last" ] && break
    last=$now
  done
  echo "$now"
}
window_settles() { prefs_settled_geometry >/dev/null; sleep 0.3; }

# open_planet_menu: right-clicks the planet's middle and waits until its menu
# is drawn just right of and below the pointer (a loaded machine may take a
# while), so keys sent next reach the menu. False when no menu came.
open_planet_menu() {
  local x y w h
  read -r x y w h < <(window_geometry "$(planet_window)")
  [ -n "${x:-}" ] || return 1
  PLANET_MENU_X=$((x + w / 2 + 40)) PLANET_MENU_Y=$((y + h / 2 + 10))
  xdo mousemove $((x + w / 2)) $((y + h / 2))
  sleep 0.2
  screenshot "$E2E_TMP/no-menu.png" || return 1
  xdo click 3
  e2e_wait 8 planet_menu_drawn || return 1
  sleep 0.2
}
# choose_from_planet_menu SECONDS CONDITION KEY...: opens the planet's menu and
# types KEYS into it until CONDITION holds (SECONDS at most). On a loaded
# machine the menu may take its keys late and lose them: one more try then.
choose_from_planet_menu() {
  local seconds=$1 condition=$2 try; shift 2
  for try in 1 2; do
    open_planet_menu && xdo key "$@" && e2e_wait "$seconds" "$condition" && return 0
    xdo key Escape Escape 2>/dev/null
  done
  return 1
}
planet_menu_drawn() {
  screenshot "$E2E_TMP/menu.png" &&
    pixel_is_not "$E2E_TMP/menu.png" $PLANET_MENU_X $PLANET_MENU_Y "$(pixel "$E2E_TMP/no-menu.png" $PLANET_MENU_X $PLANET_MENU_Y)"
}

check() {  # check "what" COMMAND...
  local what=$1; shift
  if "$@"; then
    echo "  ok   $what"; E2E_PASSED=$((E2E_PASSED + 1))
  else
    echo "  FAIL $what"; E2E_FAILED=$((E2E_FAILED + 1))
  fi
}

# The native program's messages count too: a warning or critical of GLib or
# GTK in its log fails the test, with the lines.
e2e_finish() {
  if on_linux && [ -n "${E2E_TMP:-}" ]; then
    check "the program printed no GLib or GTK warning or critical" no_glib_messages "$(basename "$E2E_EXE")" "$E2E_TMP/program.log"
  fi
  echo "$E2E_PASSED passed, $E2E_FAILED failed"
  [ "$E2E_FAILED" -eq 0 ]
}
