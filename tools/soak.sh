#!/usr/bin/env bash
# A soak of each program: the same cycle of scripted use again and again, on a
# private X display (Xvfb, openbox, xcompmgr), through the end-to-end helpers
# of tests/e2e/lib.sh. One cycle: Ctrl + wheel up and down over the planet, a
# drag away and back, the right-click menu opened and dismissed, the
# preferences window opened from that menu with every tab clicked, a theme
# switch from its own menu (light and dark in turn), the window closed.
# Every few cycles it samples the program's resident memory, open file
# descriptors and threads, and what the X server holds for it (xrestop); after
# a warm-up it prints each figure's slope per 100 cycles beside its goal, 0.
# Like the benchmarks it prints and never asserts; the samples go to
# build/soak/<program>.csv.
#   tools/soak.sh [--minutes M] [--sample-every N] [--warm-up N] [linux] [windows]
# Without a program named it soaks the native Linux program, then Orvelle.exe
# under Wine (dist/Orvelle-linux/orvelle and dist/Orvelle-win64/Orvelle.exe).
# SOAK_TIMES=1 prints how long each step took.
# The native program's X pictures climb for a few hundred cycles and then
# stay, at some 290: cairo keeps one for each shade of translucent black that
# GTK's fades pass through, and a few for colours, as long as the program's
# connection lasts. The later-half slope shows them levelling off.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
minutes=${SOAK_MINUTES:-10}
sample_every=${SOAK_SAMPLE_EVERY:-5}
warm_up=${SOAK_WARM_UP:-10}
programs=()
while [ $# -gt 0 ]; do
  case $1 in
    --minutes) minutes=$2; shift 2 ;;
    --sample-every) sample_every=$2; shift 2 ;;
    --warm-up) warm_up=$2; shift 2 ;;
    linux | windows) programs+=("$1"); shift ;;
    *) echo "soak: unknown argument $1 (--minutes M, --sample-every N, --warm-up N, linux, windows)"; exit 2 ;;
  esac
done
[ ${#programs[@]} -gt 0 ] || programs=(linux windows)
mkdir -p "$top/build/soak"

# ---------------------------------------------------------------- sampling

source "$top/tests/gtk/xresources.sh"
# CYCLE rss-kB fds threads, then the X figures.
sample() {  # sample CYCLE PID
  local rss fds threads
  rss=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$2/status" 2>/dev/null)
  threads=$(awk '$1 == "Threads:" { print $2 }' "/proc/$2/status" 2>/dev/null)
  fds=$(ls "/proc/$2/fd" 2>/dev/null | wc -l)
  echo "$1 ${rss:-0} $fds ${threads:-0} $(x_resources "$2")"
}
FIGURES=("resident memory (kB)" "file descriptors" "threads" "X windows" "X GCs" "X pixmaps"
         "X pictures" "X pixmap bytes" "X resources, every kind")

# The least-squares slope of each figure over the cycles after the warm-up,
# per 100 cycles, beside the figure's first and last value there; and the
# slope over the later half of those cycles alone, where a figure that levels
# off (a cache filling up) shows it.
report() {  # report TITLE CSV
  echo
  echo "== soak: $1"
  awk -v warm="$warm_up" -v names="$(printf '%s|' "${FIGURES[@]}")" '
    BEGIN { FS = ","; k = split(names, name, "|") - 1 }
    NR == 1 || $1 < warm { next }
    { n++; x[n] = $1; for (i = 1; i <= k; i++) y[i, n] = $(i + 1) }
    function slope(i, from, to,    j, m, mx, my, sxx, sxy) {
      m = to - from + 1; mx = 0; my = 0
      for (j = from; j <= to; j++) { mx += x[j]; my += y[i, j] }
      mx /= m; my /= m; sxx = 0; sxy = 0
      for (j = from; j <= to; j++) { sxx += (x[j] - mx) ^ 2; sxy += (x[j] - mx) * (y[i, j] - my) }
      return sxx ? 100 * sxy / sxx : 0
    }
    END {
      if (n < 4) { print "  too few samples after the warm-up of " warm " cycles (" n "): soak longer"; exit }
      half = int((n + 1) / 2)
      printf "  %d samples, cycles %d to %d (warm-up: the first %d cycles); later half from cycle %d\n", n, x[1], x[n], warm, x[half]
      printf "  %-26s %13s %11s %17s %17s   %s\n", "figure", "after warm-up", "at the end", "slope/100 cycles", "later half", "goal"
      for (i = 1; i <= k; i++)
        printf "  %-26s %13s %11s %+17.1f %+17.1f   0\n", name[i], y[i, 1], y[i, n], slope(i, 1, n), slope(i, half, n)
    }' "$2"
}

# ---------------------------------------------------------------- one cycle

# A step that did not take is counted and the cycle goes on: the soak
# measures what scripted use leaves behind, it does not judge the steps.
missed=0
step() {  # step WHAT COMMAND...
  local t0=$EPOCHREALTIME
  "${@:2}" && { [ -n "${SOAK_TIMES:-}" ] && echo "    $1: $(awk -v a=$t0 -v b=$EPOCHREALTIME 'BEGIN{print b-a}') s"; return 0; }
  missed=$((missed + 1))
  echo "    (cycle $cycle: $1 did not take)"
  return 1
}
planet_middle() {
  local x y w h
  read -r x y w h < <(window_geometry "$(planet_window)")
  [ -n "${x:-}" ] && echo $((x + w / 2)) $((y + h / 2))
}
wheel() {
  local cx cy; read -r cx cy < <(planet_middle) || return 1
  [ -n "${cx:-}" ] || return 1
  xdo mousemove "$cx" "$cy" keydown ctrl click 4 keyup ctrl && sleep 0.3 &&
    xdo keydown ctrl click 5 keyup ctrl && sleep 0.3
}
drag() {
  local cx cy; read -r cx cy < <(planet_middle)
  [ -n "${cx:-}" ] || return 1
  xdo mousemove "$cx" "$cy" mousedown 1 sleep 0.1 mousemove $((cx + 20)) $((cy + 15)) sleep 0.1 \
    mousemove $((cx + 40)) $((cy + 30)) sleep 0.1 mouseup 1 sleep 0.5 &&
    xdo mousemove $((cx + 40)) $((cy + 30)) mousedown 1 sleep 0.1 mousemove $((cx + 20)) $((cy + 15)) sleep 0.1 \
      mousemove "$cx" "$cy" sleep 0.1 mouseup 1 sleep 0.5
}
# A menu is up once a window of the program shows on the root window itself,
# where pop-ups are (framed windows sit in openbox's frames), that did not
# show there before.
popups() { xdo search --onlyvisible --maxdepth 1 --classname '^orvelle(\.exe)?$' 2>/dev/null | sort; }
new_popup_since() { [ -n "$(comm -13 <(echo "$1") <(popups))" ]; }
gone_popup_since() { [ -n "$(comm -23 <(echo "$1") <(popups))" ]; }
planet_menu_opened() {
  local cx cy before
  read -r cx cy < <(planet_middle)
  [ -n "${cx:-}" ] || return 1
  before=$(popups)
  xdo mousemove "$cx" "$cy" click 3 && e2e_wait_fast 5 new_popup_since "$before" && sleep 0.2
}
menu_opened_and_dismissed() {
  local open
  planet_menu_opened && open=$(popups) && xdo key Escape && e2e_wait_fast 5 gone_popup_since "$open"
}
prefs_opened() { planet_menu_opened && xdo key Down Down Return && e2e_wait 10 prefs_shown; }
tabs_clicked() {
  local tab before all=0
  for tab in config fonts sounds position development window about general; do
    before=$(ini_get lastSelectedTab)
    click_tab $tab
    [ "$before" = $tab ] || e2e_wait 3 ini_is lastSelectedTab $tab || { echo "    (tab $tab)"; all=1; }
  done
  return $all
}
# The preferences' own menu, from the bottom: Close Preferences, Theme
# Colours; its submenu opens on Light, Dark below it.
theme_switched() {
  local theme=$1 keys=(Return)
  [ "$theme" = dark ] && keys=(Down Return)
  local before menu
  before=$(popups)
  xdo mousemove $(client_point 4000 3300) click 3 && e2e_wait_fast 5 new_popup_since "$before" &&
    menu=$(popups) && sleep 0.2 && xdo key Up Up Right && e2e_wait_fast 5 new_popup_since "$menu" &&
    sleep 0.2 && xdo key "${keys[@]}" && e2e_wait 5 ini_is skinTheme "$theme"
}
prefs_closed() {
  timeout "$E2E_X_SECONDS" wmctrl -i -c "$(prefs_window)" >/dev/null 2>&1
  e2e_wait 10 prefs_gone
}
one_cycle() {
  prefs_shown && prefs_closed  # what a missed step left open
  step "Ctrl + wheel" wheel
  step "the drag" drag
  step "the right-click menu" menu_opened_and_dismissed
  step "opening the preferences" prefs_opened || return
  step "the tabs" tabs_clicked
  step "the theme switch" theme_switched "$( [ $((cycle % 2)) -eq 0 ] && echo light || echo dark)"
  step "closing the preferences" prefs_closed
}

# ---------------------------------------------------------------- one program

soak() {  # soak linux|windows
  export E2E_TARGET=$1 E2E_EXE=
  [ "$1" = windows ] && E2E_TARGET=wine
  source "$top/tests/e2e/lib.sh"
  local name csv
  name=$(basename "$E2E_EXE")
  csv=$top/build/soak/${name%.*}-$1.csv
  e2e_setup
  xcompmgr >/dev/null 2>&1 &
  E2E_PIDS+=($!)
  write_settings firstTimeRun=false "maximiseFormX= 900" "maximiseFormY= 80" gaugeSize=30 \
    enableTooltips=1 enableBalloonTooltips=1 skinTheme=dark lastSelectedTab=general
  start_app
  require_app_window 60
  xroot '#808080'
  # Under Wine the planet's X client is the Windows process: the one whose
  # X windows carry the planet.
  PID=$APP
  [ "$1" = windows ] && PID=$(xdo getwindowpid "$(planet_window)" 2>/dev/null)
  [ -n "$PID" ] && [ -d "/proc/$PID" ] || e2e_abort "soak: no process found for the planet's window"
  local pid=$PID
  echo "soak: $name (process $pid) for $minutes min, a sample every $sample_every cycles"
  echo "cycle,rss_kB,fds,threads,x_windows,x_gcs,x_pixmaps,x_pictures,x_pixmap_bytes,x_resources" >"$csv"
  local end=$(( $(date +%s) + minutes * 60 )) started=$SECONDS
  cycle=0
  sample 0 "$pid" | tr ' ' , >>"$csv"
  while [ "$(date +%s)" -lt "$end" ] && pid_alive "$pid"; do
    cycle=$((cycle + 1))
    one_cycle
    [ $((cycle % sample_every)) -eq 0 ] && sample "$cycle" "$pid" | tr ' ' , >>"$csv"
  done
  pid_alive "$pid" || echo "soak: $name ended during cycle $cycle"
  report "$name ($1), $cycle cycles in $(( (SECONDS - started) / 60 )) min, $missed steps missed" "$csv"
  echo "  samples: ${csv#"$top"/}"
  close_app >/dev/null
}

status=0
for program in "${programs[@]}"; do
  ( soak "$program" ) || status=1
done
exit $status
