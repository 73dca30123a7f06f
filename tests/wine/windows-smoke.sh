#!/bin/bash
# Runs the Win32 window-system smoke test under Wine on its own Xvfb display,
# then looks at the screen: the planet's transparent corner must show the
# desktop, its centre the planet, and real clicks and keys must arrive as the
# program expects. Returns non-zero when any check fails.
# Usage: tests/wine/windows-smoke.sh path/to/windows_smoke.exe [picture.png]
# Uses $WINEPREFIX when set, else a fresh prefix that is removed afterwards.
# ORVELLE_SMOKE_SHOT=file.png keeps the screenshot.
set -u
exe=${1:?usage: $0 path/to/windows_smoke.exe [picture.png]}
picture=${2:-}
[ -f "$exe" ] || { echo "windows-smoke: no such program: $exe" >&2; exit 2; }
for tool in Xvfb openbox xdotool xsetroot import convert; do
    command -v $tool >/dev/null || { echo "windows-smoke: $tool is missing" >&2; exit 2; }
done
display=:97
if [ -e /tmp/.X97-lock ]; then
    echo "windows-smoke: display $display is in use" >&2
    exit 2
fi

scratch=$(mktemp -d)
xvfb= wm= app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    timeout 20 wineserver -k >/dev/null 2>&1
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
[ -z "${WINEPREFIX:-}" ] && export WINEPREFIX=$scratch/pfx
export DISPLAY=$display WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# -noreset: the root keeps its grey when a client disconnects.
Xvfb $display -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do timeout 3 xsetroot -solid '#808080' 2>/dev/null && break; sleep 0.1; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
[ -d "$WINEPREFIX" ] || timeout 300 wineboot -i >/dev/null 2>&1

out=$scratch/out.txt
args=(--screen)
[ -n "$picture" ] && args+=("Z:$(realpath "$picture" | tr / '\\')")
timeout 300 wine "$exe" "${args[@]}" >"$out" 2>"$scratch/err.txt" &
app=$!

passed=0 failed=0
check() {  # check NAME OK DETAIL
    if [ "$2" = 1 ]; then passed=$((passed + 1)); echo "PASS $1"; else failed=$((failed + 1)); echo "FAIL $1: $3"; fi
}
# X clients and ImageMagick are bounded: a dead display must not hang the test.
xdo() { timeout 5 xdotool "$@"; }
pixel() { timeout 10 convert "$scratch/shot.png" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }

ready=
for _ in $(seq 600); do
    ready=$(grep -m1 '^READY' "$out" 2>/dev/null) && break
    kill -0 $app 2>/dev/null || break
    sleep 0.1
done
if [ -n "$ready" ]; then
    # Wine's desktop process clears the root when it starts: grey it again.
    timeout 5 xsetroot -solid '#808080'
    sleep 0.5
    transparent=$(sed -n 's/.*transparent=\([0-9]*,[0-9]*\).*/\1/p' <<<"$ready")
    opaque=$(sed -n 's/.*opaque=\([0-9]*,[0-9]*\).*/\1/p' <<<"$ready")
    timeout 10 import -window root "$scratch/shot.png"
    [ -n "${ORVELLE_SMOKE_SHOT:-}" ] && cp "$scratch/shot.png" "$ORVELLE_SMOKE_SHOT"
    corner=$(pixel ${transparent%,*} ${transparent#*,})
    centre=$(pixel ${opaque%,*} ${opaque#*,})
    check "screen: the desktop shows through a transparent pixel" "$([ "$corner" = 128,128,128 ] && echo 1)" "$corner"
    if [ -z "$picture" ]; then
        check "screen: the picture shows where it is opaque" "$([ "$centre" = 32,128,192 ] && echo 1)" "$centre"
    fi
    xdo mousemove ${opaque%,*} ${opaque#*,}
    sleep 2  # the tooltip's delay
    # Separate gestures on one spot need 0.6 s between them, or they make a double click.
    xdo mousemove ${transparent%,*} ${transparent#*,} click 1
    sleep 0.7
    xdo mousemove ${opaque%,*} ${opaque#*,} click 1
    sleep 0.3
    xdo key F5
fi
wait $app
status=$?
app=
cat "$out"
[ -s "$scratch/err.txt" ] && sed 's/^/stderr: /' "$scratch/err.txt" | head -200
[ -z "$ready" ] && check "screen: the program showed its window" 0 "no READY line"
echo "screen checks: $passed passed, $failed failed"
[ $status -eq 0 ] && [ $failed -eq 0 ]
