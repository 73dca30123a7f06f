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
source "$(dirname "$0")/session.bash"
wine_session windows-smoke xdotool import convert

out=$scratch/out.txt
args=(--screen)
[ -n "$picture" ] && args+=("Z:$(realpath "$picture" | tr / '\\')")
timeout 300 wine "$exe" "${args[@]}" >"$out" 2>"$scratch/err.txt" &
app=$!

passed=0 failed=0
check() {  # check NAME OK DETAIL
    if [ "$2" = 1 ]; then passed=$((passed + 1)); echo "PASS $1"; else failed=$((failed + 1)); echo "FAIL $1: $3"; fi
}
# ImageMagick is bounded too: a dead display must not hang the test.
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
    xshot "$scratch/shot.png"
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
