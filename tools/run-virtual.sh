#!/usr/bin/env bash
# Starts the widget on a virtual display for a few seconds and saves a screenshot.
#   tools/run-virtual.sh dist/Orvelle-win64/Orvelle.exe orvelle-screenshot.png
set -uo pipefail
exe=$(realpath -m "$1") shot=$2
source "$(dirname "$0")/../tests/e2e/lib.sh"
E2E_EXE=$exe
e2e_setup
start_app
require_app_window 30
# A compositor blends the planet's soft edge with the desktop, as Windows does.
xcompmgr >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 0.5
xroot "#4a6d8c"
sleep 4
screenshot "$shot" || { echo "No screenshot could be taken"; exit 1; }
close_app
echo "Saved a screenshot of the widget on a virtual display to $shot"
