#!/bin/bash
# Runs the framed-forms smoke test under Wine on its own Xvfb display: first
# the checks driven by messages, then the form on screen, driven by real input
# (a pointer resting on a button, its access key, Alt+F4) with a screenshot.
# Returns non-zero when any check fails.
# Usage: tests/wine/forms-smoke.sh path/to/forms_smoke.exe
# Uses $WINEPREFIX when set, else a fresh prefix that is removed afterwards.
# ORVELLE_FORMS_SHOT=file.png keeps the screenshot.
set -u
exe=${1:?usage: $0 path/to/forms_smoke.exe}
[ -f "$exe" ] || { echo "forms-smoke: no such program: $exe" >&2; exit 2; }
source "$(dirname "$0")/session.bash"
wine_session forms-smoke xdotool import

timeout 300 wine "$exe"
status=$?

out=$scratch/out.txt
timeout 120 wine "$exe" --screen >"$out" 2>"$scratch/err.txt" &
app=$!
ready=
for _ in $(seq 300); do
    ready=$(grep -m1 '^READY' "$out" 2>/dev/null) && break
    kill -0 $app 2>/dev/null || break
    sleep 0.1
done
if [ -n "$ready" ]; then
    button=$(sed -n 's/.*button=\([0-9]*,[0-9]*\).*/\1/p' <<<"$ready")
    blank=$(sed -n 's/.*blank=\([0-9]*,[0-9]*\).*/\1/p' <<<"$ready")
    sleep 1
    xshot "$scratch/shot.png"
    [ -n "${ORVELLE_FORMS_SHOT:-}" ] && cp "$scratch/shot.png" "$ORVELLE_FORMS_SHOT"
    xdo mousemove ${button%,*} ${button#*,}
    sleep 2  # the tooltip's delay
    xdo mousemove ${blank%,*} ${blank#*,} click 1
    sleep 0.7
    xdo key alt+a
    sleep 0.5
    xdo key alt+F4
fi
wait $app
screen_status=$?
app=
cat "$out"
[ -s "$scratch/err.txt" ] && sed 's/^/stderr: /' "$scratch/err.txt" | head -50
[ -z "$ready" ] && echo "FAIL screen: the program showed its form: no READY line"

# Once more with the screen at 150 %: every pixel figure follows the resolution.
timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
timeout 60 wineserver -w
timeout 300 wine "$exe" >"$out" 2>&1
dpi_status=$?
cat "$out"
grep -q '^screen: 144 x 144 dpi' "$out" || { echo "FAIL dpi: the second run saw no 144 dpi screen"; dpi_status=1; }
[ $status -eq 0 ] && [ -n "$ready" ] && [ $screen_status -eq 0 ] && [ $dpi_status -eq 0 ]
