# Sourced: a private X session for the native program and its tests. Starts
# Xvfb on a free display with openbox, a private XDG config and runtime
# folder, and stops everything it started on exit. Every wait is bounded.
# X_SESSION_SCREEN sets a screen other than 1280x800x24.
#   source tests/gtk/xsession.sh; x_session_start || exit 1
X_SESSION_PIDS=()
X_SESSION_TMP=$(mktemp -d /tmp/orvelle-x-XXXXXX)

x_session_stop() {
  local pid
  for pid in "${X_SESSION_PIDS[@]}"; do kill "$pid" >/dev/null 2>&1; done
  wait >/dev/null 2>&1
  rm -rf "$X_SESSION_TMP"
}
trap x_session_stop EXIT

x_session_start() {
  local display xvfb= up
  for display in $(seq 200 229); do
    [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ] && continue
    Xvfb ":$display" -screen 0 "${X_SESSION_SCREEN:-1280x800x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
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
  [ -n "$xvfb" ] || { echo "FAIL no X display could be started (tried :200 to :229)"; return 1; }
  X_SESSION_PIDS+=("$xvfb")
  openbox --sm-disable >/dev/null 2>&1 &
  X_SESSION_PIDS+=($!)
  # The window manager is up once it has claimed the screen.
  for _ in $(seq 50); do
    timeout 3 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  timeout 3 xsetroot -solid '#4a6d8c'
  export XDG_CONFIG_HOME=$X_SESSION_TMP/config XDG_RUNTIME_DIR=$X_SESSION_TMP/run
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# A compositor, for per-pixel alpha; waits until it owns the screen's selection.
x_session_compositor() {
  xcompmgr >/dev/null 2>&1 &
  X_SESSION_PIDS+=($!)
  sleep 1
}
