#!/usr/bin/env bash
# Runs the GTK forms smoke program in a private X session (openbox), once at
# GTK's own scale and once with GDK_SCALE=2. Every step is bounded in time.
#   tests/gtk/forms-smoke.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
smoke=$build/forms_smoke
[ -x "$smoke" ] || { echo "FAIL no forms smoke program: $smoke (make linux builds it)"; exit 1; }
source "$top/tests/gtk/xsession.sh"
source "$top/tests/gtk/glib-messages.sh"
x_session_start || exit 1

status=0
for scale in 1 2; do
  echo "== forms smoke, GDK_SCALE=$scale"
  GDK_SCALE=$scale timeout 180 "$smoke" 2>"$X_SESSION_TMP/err-$scale.txt" || status=1
  no_glib_messages "forms smoke (GDK_SCALE=$scale)" "$X_SESSION_TMP/err-$scale.txt" || status=1
done
exit $status
