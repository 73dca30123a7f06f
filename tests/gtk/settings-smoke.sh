#!/usr/bin/env bash
# Runs the GTK settings smoke program in a private X session, each case in a
# process of its own (the XDG folders are read once per process): as this
# account and, run as root, once more as an ordinary account (nobody), whom
# the kernel refuses what root may do. Every run is bounded in time.
#   tests/gtk/settings-smoke.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
smoke=$build/settings_smoke
[ -x "$smoke" ] || { echo "FAIL no settings smoke program: $smoke (make linux builds it)"; exit 1; }
source "$top/tests/gtk/xsession.sh"
x_session_start || exit 1

cases="new-account config-is-a-file read-only-config read-only-settings-folder read-only-file unreadable-file
       folder-in-place pipe-in-place link-to-a-device"
status=0
run() {  # run COMMAND...: one case, its checks shown
  local rc
  timeout 60 "$@" >"$X_SESSION_TMP/out.txt" 2>>"$X_SESSION_TMP/err.txt"
  rc=$?
  grep -v ' passed, ' "$X_SESSION_TMP/out.txt"
  [ $rc -eq 0 ] || { status=1; echo "FAIL $* ended with status $rc"; }
}
echo "== settings smoke"
for c in $cases; do run "$smoke" "$c"; done
if [ "$(id -u)" = 0 ]; then
  nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_RUNTIME_DIR HOME=/nonexistent)
  echo "== settings smoke, as an ordinary account"
  for c in $cases; do run "${nobody[@]}" "$smoke" "$c"; done
  # A settings folder of root's own, which the ordinary account may not write in.
  foreign=$X_SESSION_TMP/foreign
  mkdir -p "$foreign/config/Orvelle" && chmod 711 "$X_SESSION_TMP" && chmod -R 755 "$foreign"
  run "${nobody[@]}" "$smoke" foreign-settings-folder "$foreign"
fi
[ $status -eq 0 ] && echo "settings smoke: every case passed"
exit $status
