#!/usr/bin/env bash
# Runs the GTK smoke test on a private X display: first with openbox alone
# (the widget's shape is cut from its alpha), then with a compositor (per-pixel
# alpha). Every step is bounded in time.
#   tests/gtk/run-all.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
smoke=$build/gtk_smoke
[ -x "$smoke" ] || { echo "FAIL no smoke program: $smoke (make linux builds it)"; exit 1; }

work=$(mktemp -d /tmp/orvelle-gtk-XXXXXX)
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" >/dev/null 2>&1; done
  wait >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

xvfb=
for display in $(seq 200 229); do
  [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] && continue
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:$display
  up=
  for _ in $(seq 50); do
    kill -0 "$xvfb" 2>/dev/null || break
    timeout 3 xdpyinfo >/dev/null 2>&1 && { up=1; break; }
    sleep 0.1
  done
  [ -n "$up" ] && break
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; xvfb=
done
[ -n "$xvfb" ] || { echo "FAIL no X display could be started (tried :200 to :229)"; exit 1; }
pids+=("$xvfb")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
# The window manager is up once it has claimed the screen.
for _ in $(seq 50); do
  timeout 3 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
timeout 3 xsetroot -solid '#4a6d8c'
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

status=0
echo "== gtk smoke, no compositor"
timeout 120 "$smoke" plain 2>"$work/plain.err" || { status=1; cat "$work/plain.err"; }
xcompmgr >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  timeout 3 xprop -root 2>/dev/null | grep -q '^_NET_WM_CM_S0\|_XROOTPMAP' && break
  timeout 3 xdpyinfo -ext Composite >/dev/null 2>&1 && sleep 0.5 && break
  sleep 0.1
done
echo "== gtk smoke, composited"
timeout 120 "$smoke" composited 2>"$work/composited.err" || { status=1; cat "$work/composited.err"; }
exit $status
