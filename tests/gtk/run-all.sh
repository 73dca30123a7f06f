#!/usr/bin/env bash
# Checks the program's command-line options (no display), then runs the GTK
# smoke test on a private X display: first with openbox alone
# (the widget's shape is cut from its alpha), then with a compositor (per-pixel
# alpha). Every step is bounded in time.
#   tests/gtk/run-all.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
smoke=$build/gtk_smoke
[ -x "$smoke" ] || { echo "FAIL no smoke program: $smoke (make linux builds it)"; exit 1; }
echo "== command-line options"
"$top/tests/gtk/options.sh" "$build" || options_failed=1
source "$top/tests/gtk/xsession.sh"
x_session_start || exit 1

status=${options_failed:-0}
echo "== gtk smoke, no compositor"
timeout 120 "$smoke" plain 2>"$X_SESSION_TMP/plain.err" || { status=1; cat "$X_SESSION_TMP/plain.err"; }
x_session_compositor
echo "== gtk smoke, composited"
timeout 120 "$smoke" composited 2>"$X_SESSION_TMP/composited.err" || { status=1; cat "$X_SESSION_TMP/composited.err"; }
echo "== forms smoke"
"$top/tests/gtk/forms-smoke.sh" "$build" || status=1
exit $status
