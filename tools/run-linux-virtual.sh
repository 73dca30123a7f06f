#!/usr/bin/env bash
# Starts the native program on a virtual display with a compositor for a few
# seconds and saves a screenshot.
#   tools/run-linux-virtual.sh dist/Orvelle-linux/orvelle orvelle-linux-screenshot.png
set -uo pipefail
program=$(realpath -m "$1") shot=$2
source "$(dirname "$0")/../tests/gtk/xsession.sh"
x_session_start || exit 1
x_session_compositor
"$program" >/dev/null 2>&1 &
X_SESSION_PIDS+=($!)
up=
for _ in $(seq 100); do
  timeout 3 xdotool search --onlyvisible --name '^planet Widget$' >/dev/null 2>&1 && { up=1; break; }
  sleep 0.1
done
[ -n "$up" ] || { echo "The widget's window did not come up within 10 s"; exit 1; }
sleep 2
timeout 10 import -window root "$shot" || { echo "No screenshot could be taken"; exit 1; }
echo "Saved a screenshot of the widget on a virtual display to $shot"
