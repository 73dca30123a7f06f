#!/usr/bin/env bash
# Runs the GTK forms smoke program on a private X display with openbox, once
# at GTK's own scale and once with GDK_SCALE=2. Inside a session that already
# has a display and a window manager (DISPLAY set), it uses that one.
#   tests/gtk/forms-smoke.sh [build/linux/forms_smoke]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
smoke=${1:-$top/build/linux/forms_smoke}
[ -x "$smoke" ] || { echo "FAIL no forms smoke program: $smoke (make linux builds it)"; exit 1; }

work=$(mktemp -d /tmp/orvelle-forms-XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" >/dev/null 2>&1; done
  wait >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # Large enough for the form at twice its size.
  for display in $(seq 230 259); do
    [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] && continue
    Xvfb ":$display" -screen 0 1920x1400x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=:$display
    for _ in $(seq 50); do timeout 3 xdpyinfo >/dev/null 2>&1 && break 2; sleep 0.1; done
    kill "${pids[-1]}" 2>/dev/null; unset 'pids[-1]'; unset DISPLAY
  done
  [ -n "${DISPLAY:-}" ] || { echo "FAIL no X display could be started (tried :230 to :259)"; exit 1; }
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do
    timeout 3 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

status=0
for scale in 1 2; do
  echo "== forms smoke, GDK_SCALE=$scale"
  GDK_SCALE=$scale timeout 180 "$smoke" 2>"$work/err-$scale.txt" || status=1
  # GTK's complaints about sizes or styles are faults of the peers too.
  if grep -q 'WARNING\|CRITICAL' "$work/err-$scale.txt"; then
    echo "FAIL GTK warned:"; head -20 "$work/err-$scale.txt"; status=1
  fi
done
exit $status
