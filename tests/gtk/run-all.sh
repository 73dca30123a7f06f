#!/usr/bin/env bash
# Checks the program's command-line options (no display), then runs the GTK
# smoke test on a private X display: first with openbox alone
# (the widget's shape is cut from its alpha), then with a compositor (per-pixel
# alpha); then the forms, settings and program smoke programs, each in a
# session of its own. Every step is bounded in time.
#   tests/gtk/run-all.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
smoke=$build/gtk_smoke
[ -x "$smoke" ] || { echo "FAIL no smoke program: $smoke (make linux builds it)"; exit 1; }
echo "== command-line options"
"$top/tests/gtk/options.sh" "$build" || options_failed=1
source "$top/tests/gtk/xsession.sh"
source "$top/tests/gtk/glib-messages.sh"
x_session_start || exit 1

status=${options_failed:-0}
for mode in plain composited; do
  [ $mode = composited ] && x_session_compositor
  echo "== gtk smoke, $([ $mode = plain ] && echo no compositor || echo composited)"
  err=$X_SESSION_TMP/$mode.err
  timeout 120 "$smoke" $mode 2>"$err" || { status=1; cat "$err"; }
  no_glib_messages "gtk smoke ($mode)" "$err" || status=1
done
echo "== forms smoke"
"$top/tests/gtk/forms-smoke.sh" "$build" || status=1
"$top/tests/gtk/settings-smoke.sh" "$build" || status=1
echo "== program smoke"
"$top/tests/gtk/program-smoke.sh" "$build" || status=1
exit $status
