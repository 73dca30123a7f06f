#!/usr/bin/env bash
# Shared steps of the end-to-end tests: a private X display and Wine prefix,
# the real Orvelle.exe, polling with deadlines, the settings file, screenshots.
# A test sources this file, calls e2e_setup, and ends with e2e_finish.
set -uo pipefail

E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
E2E_EXE=${E2E_EXE:-$E2E_ROOT/dist/Orvelle-win64/Orvelle.exe}
E2E_PASSED=0
E2E_FAILED=0
E2E_PIDS=()

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# Xvfb on a free display, openbox, and a prefix (a copy of $E2E_TEMPLATE_PREFIX when given).
e2e_setup() {
  E2E_TMP=$(mktemp -d /tmp/orvelle-e2e-XXXXXX)
  local display
  for display in $(seq 140 199); do
    [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] || break
  done
  export DISPLAY=:$display
  Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  e2e_wait 10 xdpyinfo >/dev/null 2>&1 || { echo "e2e: Xvfb did not start on $DISPLAY"; exit 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  export WINEPREFIX=$E2E_TMP/pfx
  if [ -n "${E2E_TEMPLATE_PREFIX:-}" ] && [ -d "$E2E_TEMPLATE_PREFIX" ]; then
    cp -a "$E2E_TEMPLATE_PREFIX" "$WINEPREFIX"
  else
    wineboot -i >/dev/null 2>&1
  fi
  E2E_SETTINGS="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Orvelle/settings.ini"
  trap e2e_cleanup EXIT
}

e2e_cleanup() {
  timeout 20 wineserver -k >/dev/null 2>&1
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1; done
  wait >/dev/null 2>&1
  rm -rf "$E2E_TMP"
}

# e2e_wait SECONDS COMMAND...: true as soon as the command succeeds.
e2e_wait() {
  local deadline=$(( $(date +%s) + $1 )); shift
  while :; do
    "$@" && return 0
    [ "$(date +%s)" -ge "$deadline" ] && return 1
    sleep 0.2
  done
}

# The value of a key in the settings file ("" when absent), as the program reads it.
ini_get() {
  [ -f "$E2E_SETTINGS" ] || return 0
  tr -d '\r' <"$E2E_SETTINGS" | awk -F= -v key="$1" '
    tolower($1) == tolower(key) { sub(/^[^=]*=/, ""); gsub(/^[ \t]+|[ \t]+$/, ""); print; exit }'
}
ini_is() { [ "$(ini_get "$1")" = "$2" ]; }
ini_raw_line() { [ -f "$E2E_SETTINGS" ] && tr -d '\r' <"$E2E_SETTINGS" | grep -i "^$1="; }

write_settings() {
  mkdir -p "$(dirname "$E2E_SETTINGS")"
  printf '%s\r\n' "[Software\\Orvelle]" "$@" >"$E2E_SETTINGS"
}

# Starts Orvelle.exe with the given arguments as a direct child; sets APP.
start_app() {
  wine "$E2E_EXE" "$@" >/dev/null 2>&1 &
  APP=$!
}
app_running() { kill -0 "$APP" 2>/dev/null && ! [ "$(ps -o stat= -p "$APP" 2>/dev/null | cut -c1)" = Z ]; }
app_ended() { ! app_running; }
close_app() {
  wine taskkill /im Orvelle.exe >/dev/null 2>&1
  e2e_wait 15 app_ended
}

# The X window of the planet: the mapped Wine window titled "planet Widget".
planet_window() { xdotool search --onlyvisible --name '^planet Widget$' 2>/dev/null | head -n 1; }
window_geometry() {  # prints X Y W H of an X window
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF}/Absolute upper-left Y/{y=$NF}/Width:/{w=$NF}/Height:/{h=$NF}END{print x, y, w, h}'
}
screenshot() { import -window root "$1"; }
# "r,g,b" of one pixel (0-255), whatever colour space the picture was saved in.
pixel() { /usr/bin/convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:; }

check() {  # check "what" COMMAND...
  local what=$1; shift
  if "$@"; then
    echo "  ok   $what"; E2E_PASSED=$((E2E_PASSED + 1))
  else
    echo "  FAIL $what"; E2E_FAILED=$((E2E_FAILED + 1))
  fi
}

e2e_finish() {
  echo "$E2E_PASSED passed, $E2E_FAILED failed"
  [ "$E2E_FAILED" -eq 0 ]
}
