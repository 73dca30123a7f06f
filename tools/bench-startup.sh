#!/usr/bin/env bash
# Start-up benchmarks under Wine: the time from starting a program to its first
# picture on screen, for Orvelle.exe and for a bare program that only decodes
# the planet and shows it in a layered window, and Orvelle's start-up with a
# 10 MB settings file beside a small one, opening the preferences window, and
# the automatic theme's tick.
#   tools/bench-startup.sh BUILD_DIR [RUNS]
# BUILD_DIR holds Orvelle.exe, bare_planet_window.exe, settings_read_bench.exe, prefs_open_bench.exe and
# theme_tick_bench.exe
# built for Windows. "On screen" is the same point for both programs: the first
# UpdateLayeredWindow returned (each writes its wall-clock time to the file named
# by ORVELLE_FIRST_FRAME_FILE); a run counts only once its X window is mapped.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
runs=${2:-7}
source "$top/tests/e2e/lib.sh"
e2e_setup
# One server for every run, as a running system has: each start then costs
# what a program's own start costs.
wineserver -p
app="$E2E_TMP/app"
"$top/tools/make-dist.sh" "$build/Orvelle.exe" "$app" >/dev/null
cp "$build/bare_planet_window.exe" "$build/settings_read_bench.exe" "$build/prefs_open_bench.exe" \
  "$build/theme_tick_bench.exe" "$app/"
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
picture=$(windows_path "$top/assets/Resources/images/Orvelle.png")
stamp="$E2E_TMP/first-frame.txt"
export ORVELLE_FIRST_FRAME_FILE
ORVELLE_FIRST_FRAME_FILE=$(windows_path "$stamp")

# ---------------------------------------------------------------- settings files

# A settings file as a returning user has it: the first run is over.
small_settings() {
  printf '%s\r\n' '[Software\Orvelle]' 'firstTimeRun=false' 'gaugeSize=25' 'opacity=100' \
    'maximiseFormX=100' 'maximiseFormY=100' 'windowLevel=1' 'enableTooltips=1'
}
# The same keys after 10 MB of lines of another section, so every search for
# one of the program's keys has the whole file to pass.
large_settings() {
  awk 'BEGIN { printf "[Other]\r\n"; for (i = 0; i < 185000; i++)
               printf "padding%06d=the quick brown fox jumps over the lazy dog\r\n", i }'
  small_settings
}
# The same lines inside the program's own section: a lookup that walked the
# section would pass them all, for every key.
large_own_section_settings() {
  small_settings | head -n 1
  awk 'BEGIN { for (i = 0; i < 185000; i++)
               printf "padding%06d=the quick brown fox jumps over the lazy dog\r\n", i }'
  small_settings | tail -n +2
}
install_settings() {  # install_settings small|large|large_own_section
  mkdir -p "$(dirname "$E2E_SETTINGS")"
  "${1}_settings" >"$E2E_SETTINGS"
}

# ---------------------------------------------------------------- one run

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# first_frame_ms TITLE PROGRAM [ARG...]: starts the program, waits (bounded) for
# its first picture and its mapped X window titled TITLE, ends it, and prints
# the milliseconds from the start to the picture. Fails when either never came.
first_frame_ms() {
  local title=$1; shift
  rm -f "$stamp"
  local started
  started=$(now_us)
  wine "$@" >/dev/null 2>&1 &
  local pid=$! deadline=$((SECONDS + 60)) shown=""
  while [ ! -s "$stamp" ] && [ $SECONDS -lt $deadline ] && kill -0 "$pid" 2>/dev/null; do sleep 0.005; done
  [ -s "$stamp" ] && e2e_wait 10 xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 && shown=yes
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  # The next run starts once this one's windows are gone.
  e2e_wait 10 bash -c "! xdotool search --onlyvisible --name '^$title\$' >/dev/null 2>&1"
  [ -n "$shown" ] || { echo "bench-startup: no picture from $*" >&2; return 1; }
  awk -v a="$started" -v b="$(head -n 1 "$stamp")" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}

orvelle_run() { first_frame_ms 'planet Widget' "$app/Orvelle.exe"; }
bare_run() { first_frame_ms 'bare planet' "$app/bare_planet_window.exe" "$picture" 0.25; }

# ---------------------------------------------------------------- figures

# summary NAME FIGURE...: min and median.
summary() {
  local name=$1; shift
  printf '%s\n' "$@" | sort -g | awk -v name="$name" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%-34s min %8.1f ms   median %8.1f ms   (%d runs)\n", name, v[1], m, NR }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "== start-up to the first picture on screen (Wine, $runs runs each, alternating)"
install_settings small
orvelle_run >/dev/null && bare_run >/dev/null  # warm-up: disk cache, fonts, the prefix
orvelle=() bare=() pairs=()
for ((i = 0; i < runs; i++)); do
  a=$(orvelle_run) || exit 1
  b=$(bare_run) || exit 1
  orvelle+=("$a") bare+=("$b")
  pairs+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f", a / b }')")
done
summary "Orvelle.exe" "${orvelle[@]}"
summary "bare layered window" "${bare[@]}"
printf 'ratio Orvelle/bare: of medians %.3f, median of pairs %.3f (goal <= 1.15)\n' \
  "$(awk -v a="$(median "${orvelle[@]}")" -v b="$(median "${bare[@]}")" 'BEGIN { print a / b }')" \
  "$(median "${pairs[@]}")"

echo "== opening the preferences window (Wine), beside starting the bare program"
prefs_line=$(timeout 300 wine "$app/prefs_open_bench.exe" 2>&1 | tr -d '\r' | grep '^preferences window')
echo "$prefs_line"
prefs_median=$(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$prefs_line")
[ -n "$prefs_median" ] && printf 'opening / bare start: %.3f (goal < 1)\n' \
  "$(awk -v a="$prefs_median" -v b="$(median "${bare[@]}")" 'BEGIN { print a / b }')"

echo "== the automatic theme's tick (Wine)"
timeout 300 wine "$app/theme_tick_bench.exe" 2>&1 | tr -d '\r' | grep '^theme'

echo "== start-up with a 10 MB settings file (Wine)"
small=("${orvelle[@]}")
install_settings large
ls -l "$E2E_SETTINGS" | awk '{ printf "settings file: %.1f MB\n", $5 / 1048576 }'
orvelle_run >/dev/null || exit 1
large=()
for ((i = 0; i < (runs + 1) / 2; i++)); do large+=("$(orvelle_run)") || exit 1; done
summary "Orvelle.exe, small settings file" "${small[@]}"
summary "Orvelle.exe, 10 MB settings file" "${large[@]}"
printf 'extra for the 10 MB file: %.1f ms (median)\n' \
  "$(awk -v a="$(median "${large[@]}")" -v b="$(median "${small[@]}")" 'BEGIN { print a - b }')"
printf 'lines in another section:       '
wine "$app/settings_read_bench.exe" "$(windows_path "$E2E_SETTINGS")" 2>&1 | tr -d '\r'
install_settings large_own_section
printf "lines in Orvelle's own section:  "
wine "$app/settings_read_bench.exe" "$(windows_path "$E2E_SETTINGS")" 2>&1 | tr -d '\r'
