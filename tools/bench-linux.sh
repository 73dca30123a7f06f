#!/usr/bin/env bash
# Benchmarks of the native Linux program on a private X display (Xvfb, openbox
# and xcompmgr, so the RGBA window blends as on a composited desktop):
#  - start-up to the planet on screen, for orvelle and for a bare GTK 3 program
#    that only decodes the planet and shows it in an RGBA window, alternating;
#    both report the moment the X server took their first frame to the file
#    named by ORVELLE_FIRST_FRAME_FILE, and a run counts only once the window
#    is mapped;
#  - CPU used while idling with the preferences loaded hidden (utime + stime
#    from /proc/PID/stat), and the wake-ups (context switches) in that time;
#  - resident memory once start-up has settled (VmRSS, and PSS from smaps_rollup);
#  - opening the preferences window from the right-click menu: from the key
#    that chooses "Widget Preferences" to the window mapped (the window
#    manager's frame appearing on the root window, seen by xev).
# Figures are medians of several runs; the goals are printed beside them and
# never asserted.
#   tools/bench-linux.sh [--runs N] [--idle-seconds S] [BUILD_DIR]
# BUILD_DIR (default build/linux) holds orvelle and bare_planet_window.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=${ORVELLE_BENCH_RUNS:-9}
idle_seconds=${ORVELLE_BENCH_IDLE_SECONDS:-600}
build=$top/build/linux
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    --idle-seconds) idle_seconds=$2; shift 2 ;;
    -*) echo "bench-linux: unknown option $1"; exit 2 ;;
    *) build=$(cd "$1" && pwd); shift ;;
  esac
done
for program in orvelle bare_planet_window; do
  [ -x "$build/$program" ] || { echo "bench-linux: no $build/$program (make linux builds it)"; exit 1; }
done

source "$top/tests/gtk/xsession.sh"
x_session_start || exit 1
x_session_compositor
app=$X_SESSION_TMP/app
"$top/tools/make-dist.sh" "$build/orvelle" "$app" orvelle >/dev/null
picture=$top/assets/Resources/images/Orvelle.png
stamp=$X_SESSION_TMP/first-frame.txt
export ORVELLE_FIRST_FRAME_FILE=$stamp
# A returning user's settings: the first run is over, so nothing but the
# planet shows at start.
mkdir -p "$XDG_CONFIG_HOME/Orvelle"
printf '%s\r\n' '[Software\Orvelle]' 'firstTimeRun=false' 'gaugeSize=25' 'opacity=100' \
  'maximiseFormX=100' 'maximiseFormY=100' 'windowLevel=1' 'enableTooltips=1' \
  >"$XDG_CONFIG_HOME/Orvelle/settings.ini"

now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }
xdo() { timeout 5 xdotool "$@"; }
# wait_for SECONDS COMMAND...: polls until the command succeeds.
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do [ $SECONDS -lt $deadline ] || return 1; sleep 0.02; done
}
shown() { xdo search --onlyvisible --name "^$1\$"; }
gone() { ! xdo search --onlyvisible --name "^$1\$"; }

# start TITLE PROGRAM [ARG...]: starts the program, waits (bounded) for its
# first frame and its mapped window titled TITLE; sets PID and FRAME_MS (from
# the start to the frame). Fails when either never came.
start() {
  local title=$1; shift
  rm -f "$stamp"
  local started
  started=$(now_us)
  "$@" >/dev/null 2>&1 &
  PID=$!
  local deadline=$((SECONDS + 30))
  while [ ! -s "$stamp" ] && [ $SECONDS -lt $deadline ] && kill -0 "$PID" 2>/dev/null; do sleep 0.005; done
  if [ ! -s "$stamp" ] || ! wait_for 10 shown "$title"; then
    echo "bench-linux: no picture from $*" >&2
    stop "$title"
    return 1
  fi
  FRAME_MS=$(awk -v a="$started" -v b="$(head -n 1 "$stamp")" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }')
}
# stop TITLE: ends the running program; the next run starts once its windows are gone.
stop() {
  kill -KILL "$PID" 2>/dev/null
  wait "$PID" 2>/dev/null
  wait_for 10 gone "$1"
}
orvelle_start() { start 'planet Widget' "$app/orvelle"; }
bare_start() { start 'bare planet' "$build/bare_planet_window" "$picture" 0.25; }

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# spread FIGURE...: "min .. max".
spread() { printf '%s\n' "$@" | sort -g | awk 'NR == 1 { a = $1 } { b = $1 } END { printf "%s .. %s", a, b }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# ---------------------------------------------------------------- start-up

orvelle_start && stop 'planet Widget'  # warm-up: disk cache, fonts, icon theme
bare_start && stop 'bare planet'
orvelle=() bare=() pairs=()
for ((i = 0; i < runs; i++)); do
  orvelle_start || exit 1; a=$FRAME_MS; stop 'planet Widget'
  bare_start || exit 1; b=$FRAME_MS; stop 'bare planet'
  orvelle+=("$a") bare+=("$b") pairs+=("$(ratio "$a" "$b")")
done
startup_orvelle=$(median "${orvelle[@]}") startup_bare=$(median "${bare[@]}")
startup_ratio=$(ratio "$startup_orvelle" "$startup_bare") pair_ratio=$(median "${pairs[@]}")

# ---------------------------------------------------------------- opening the preferences

# open_prefs_ms: in a fresh orvelle, right-clicks the planet, moves to the
# menu's second item ("Widget Preferences", after "About") and times from the
# key that chooses it to the window manager's frame of the preferences window
# being mapped; prints the milliseconds.
open_prefs_ms() {
  orvelle_start || return 1
  sleep 2  # the hidden preferences are loaded after the first frame
  local events=$X_SESSION_TMP/map-events.txt
  : >"$events"
  # xev prints each map of a top-level window; each one gets the time it came.
  local fifo=$X_SESSION_TMP/map-events.fifo
  rm -f "$fifo" && mkfifo "$fifo"
  stdbuf -oL xev -root -event substructure >"$fifo" 2>/dev/null &
  local xev=$!
  while IFS= read -r line; do
    [[ $line == MapNotify* ]] && IFS= read -r detail && echo "$(now_us) $detail"
  done <"$fifo" >>"$events" &
  local stamper=$!
  sleep 0.3
  local planet x y w h
  planet=$(xdo search --onlyvisible --name '^planet Widget$' | head -n 1)
  eval "$(xdo getwindowgeometry --shell "$planet")"
  xdo mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
  sleep 0.5
  xdo key Down Down
  sleep 0.2
  : >"$events"
  local chosen
  chosen=$(now_us)
  xdo key Return
  local opened=""
  wait_for 10 grep -q 'override NO' "$events" && opened=$(grep -m 1 'override NO' "$events" | cut -d' ' -f1)
  kill "$xev" "$stamper" 2>/dev/null; wait "$xev" "$stamper" 2>/dev/null
  stop 'planet Widget'
  [ -n "$opened" ] || { echo "bench-linux: the preferences window did not open" >&2; return 1; }
  awk -v a="$chosen" -v b="$opened" 'BEGIN { printf "%.1f\n", (b - a) / 1000 }'
}
prefs=()
for ((i = 0; i < (runs + 1) / 2; i++)); do
  t=$(open_prefs_ms) && prefs+=("$t")
done

# ---------------------------------------------------------------- memory and idle CPU

# proc_kb PID FILE FIELD: a "Field:  N kB" line of /proc/PID/FILE.
proc_kb() { awk -v f="$3:" '$1 == f { print $2 }' "/proc/$1/$2" 2>/dev/null; }
# cpu_ticks PID: utime + stime (fields 14 and 15, counted after the name's closing parenthesis).
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
switches() { awk '/_ctxt_switches:/ { n += $2 } END { print n }' "/proc/$1/status"; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

bare_start || exit 1
sleep 5
bare_rss=$(proc_kb "$PID" status VmRSS) bare_pss=$(proc_kb "$PID" smaps_rollup Pss)
stop 'bare planet'
orvelle_start || exit 1
sleep 5  # the hidden preferences are loaded and the first timers have run
rss=$(proc_kb "$PID" status VmRSS) pss=$(proc_kb "$PID" smaps_rollup Pss)
hz=$(getconf CLK_TCK)
ticks0=$(cpu_ticks "$PID") switches0=$(switches "$PID") idle0=$(now_us)
sleep "$idle_seconds"
ticks1=$(cpu_ticks "$PID") switches1=$(switches "$PID") idle1=$(now_us)
rss_after=$(proc_kb "$PID" status VmRSS)
stop 'planet Widget'
idle_wall=$(awk -v a="$idle0" -v b="$idle1" 'BEGIN { print (b - a) / 1e6 }')
idle_cpu=$(awk -v t=$((ticks1 - ticks0)) -v hz="$hz" -v s="$idle_wall" 'BEGIN { printf "%.3f", 100 * t / hz / s }')
wakeups=$(awk -v n=$((switches1 - switches0)) -v s="$idle_wall" 'BEGIN { printf "%.2f", n / s }')

# ---------------------------------------------------------------- figures

echo "== the native Linux program (GTK 3 on Xvfb, openbox, xcompmgr)"
printf '%-44s %9s   %-22s %s\n' "figure" "value" "goal" "spread / detail"
printf '%-44s %6s ms   %-22s %s\n' "start-up to the planet on screen, orvelle" "$startup_orvelle" "" \
  "$(spread "${orvelle[@]}") ms, median of $runs"
printf '%-44s %6s ms   %-22s %s\n' "start-up, bare GTK 3 RGBA window" "$startup_bare" "" \
  "$(spread "${bare[@]}") ms, median of $runs"
printf '%-44s %9s   %-22s %s\n' "start-up ratio orvelle / bare" "$startup_ratio" "at most 1.15" \
  "median of pairs $pair_ratio ($(spread "${pairs[@]}"))"
printf '%-44s %7s %%   %-22s %s\n' "idle CPU, preferences loaded hidden" "$idle_cpu" "at most 0.1 % of a core" \
  "$((ticks1 - ticks0)) ticks of 1/$hz s in ${idle_wall%.*} s; $wakeups wake-ups/s"
printf '%-44s %6s MB   %-22s %s\n' "resident memory (VmRSS) after start-up" "$(mb "$rss")" "at most 30 MB" \
  "$(mb "$rss_after") MB after idling; bare program $(mb "$bare_rss") MB"
printf '%-44s %6s MB   %-22s %s\n' "proportional memory (PSS)" "$(mb "$pss")" "" "bare program $(mb "$bare_pss") MB"
if [ ${#prefs[@]} -gt 0 ]; then
  printf '%-44s %6s ms   %-22s %s\n' "opening the preferences window (menu)" "$(median "${prefs[@]}")" "" \
    "$(spread "${prefs[@]}") ms, median of ${#prefs[@]}, fresh start each"
else
  echo "opening the preferences window: no figures (it never opened)"
fi
