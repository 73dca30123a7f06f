# Shared set-up of the Windows test programs' scripts: a private Xvfb display
# with openbox, a Wine prefix ($WINEPREFIX when given, else a scratch one that
# is removed afterwards), bounded X commands, and clean-up on exit.
# A script sources this file and calls `wine_session NAME TOOL...`; it may set
# SESSION_BEFORE_CLEANUP to a function to run first when it ends.

# X clients that never hang a test.
xdo() { timeout 5 xdotool "$@"; }
xshot() { timeout 10 import -window root "$1"; }

wine_session() {  # wine_session NAME [TOOL...]: the tools must be on the PATH
    local name=$1; shift
    local tool
    for tool in Xvfb openbox xdpyinfo xsetroot wine "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: $tool is missing" >&2; exit 2; }
    done
    scratch=$(mktemp -d "/tmp/orvelle-$name-XXXXXX")
    session_pids=()
    trap wine_session_end EXIT
    [ -z "${WINEPREFIX:-}" ] && export WINEPREFIX=$scratch/pfx
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

    # The first free display of a range the e2e tests do not use; a server
    # that does not answer (another test took the number) sends us on.
    # -noreset keeps the server and its grey root up between clients.
    local number xvfb
    DISPLAY=
    for number in $(seq 200 259); do
        [ -e /tmp/.X$number-lock ] || [ -e /tmp/.X11-unix/X$number ] && continue
        Xvfb :$number -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb=$!
        local _
        for _ in $(seq 50); do
            DISPLAY=:$number timeout 3 xdpyinfo >/dev/null 2>&1 && break
            kill -0 $xvfb 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 $xvfb 2>/dev/null && DISPLAY=:$number timeout 3 xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=:$number
            session_pids+=($xvfb)
            break
        fi
        kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null
    done
    [ -n "$DISPLAY" ] || { echo "$name: no free display" >&2; exit 2; }
    timeout 3 xsetroot -solid '#808080' 2>/dev/null
    openbox --sm-disable >/dev/null 2>&1 &
    session_pids+=($!)
    [ -d "$WINEPREFIX" ] || timeout 300 wineboot -i >/dev/null 2>&1
}

wine_session_end() {
    [ -n "${SESSION_BEFORE_CLEANUP:-}" ] && "$SESSION_BEFORE_CLEANUP"
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null
    timeout 20 wineserver -k >/dev/null 2>&1
    local pid
    for pid in "${session_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$scratch"
}
