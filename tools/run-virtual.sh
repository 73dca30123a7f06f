#!/usr/bin/env bash
# Starts the widget on a virtual display for a few seconds and saves a screenshot.
#   tools/run-virtual.sh dist/Orvelle-win64/Orvelle.exe orvelle-screenshot.png
set -uo pipefail
exe=$(realpath "$1") shot=$2
source "$(dirname "$0")/../tests/e2e/lib.sh"
E2E_EXE=$exe
e2e_setup
start_app
e2e_wait 30 sh -c '[ -n "$(xdotool search --onlyvisible --name "^planet Widget$" 2>/dev/null)" ]'
# A compositor blends the planet's soft edge with the desktop, as Windows does.
xcompmgr >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 0.5
xsetroot -solid "#4a6d8c"
sleep 4
screenshot "$shot"
close_app
echo "Saved a screenshot of the widget on a virtual display to $shot"
