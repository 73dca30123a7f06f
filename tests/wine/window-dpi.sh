#!/bin/bash
# Runs the framed-form resolution test under Wine on its own Xvfb display.
# Usage: tests/wine/window-dpi.sh path/to/window_dpi.exe
# Uses $WINEPREFIX when set, else a fresh prefix that is removed afterwards.
set -u
exe=${1:?usage: $0 path/to/window_dpi.exe}
[ -f "$exe" ] || { echo "window-dpi: no such program: $exe" >&2; exit 2; }
source "$(dirname "$0")/session.bash"
wine_session window-dpi
timeout 120 wine "$exe"
