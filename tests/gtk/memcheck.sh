#!/usr/bin/env bash
# Runs the GTK smoke programs once under valgrind's memcheck on a private X
# display: a read or write of memory that GTK has freed (a widget touched
# after its window destroyed it) or never gave out fails the run, with
# valgrind's account of it. GTK keeps much of its memory until the end by
# design: leaks are not looked for. Slowed down many times, the programs'
# own checks of timing are judged by run-all.sh; here memory errors count,
# and GLib's warnings and criticals.
#   tests/gtk/memcheck.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
for program in gtk_smoke forms_smoke; do
  [ -x "$build/$program" ] || { echo "FAIL no smoke program: $build/$program (make linux builds it)"; exit 1; }
done
command -v valgrind >/dev/null || { echo "FAIL valgrind is not installed (tools/install-deps.sh installs it)"; exit 1; }
source "$top/tests/gtk/xsession.sh"
source "$top/tests/gtk/glib-messages.sh"
x_session_start || exit 1

# GLib hands freed objects back to malloc at once, so memcheck sees them go.
export G_SLICE=always-malloc G_DEBUG=gc-friendly
status=0
memcheck() {  # memcheck NAME PROGRAM ARGS...
  local name=$1 log=$X_SESSION_TMP/$1.memcheck err=$X_SESSION_TMP/$1.err rc; shift
  echo "== memcheck: $name"
  timeout 600 valgrind --error-exitcode=99 --leak-check=no --num-callers=30 --child-silent-after-fork=yes \
    --suppressions="$top/tests/gtk/valgrind.supp" --log-file="$log" "$@" >"$X_SESSION_TMP/$name.out" 2>"$err"
  rc=$?
  grep -E '^[0-9]+ passed, [0-9]+ failed$' "$X_SESSION_TMP/$name.out"
  case $rc in
    0 | 1) ;;  # ran to its end: its checks are run-all.sh's to judge
    99) status=1
        echo "  FAIL $name read or wrote memory it does not own:"
        # The first errors: where each happened, and where the memory went.
        awk '/^==[0-9]+== (Invalid|Conditional|Syscall param|Mismatched|Source and|Use of|Jump to|Process terminating)/ {
               n++; frames = 0; after = -1; if (n <= 3) print; next }
             n == 0 || n > 3 { next }
             /^==[0-9]+== +Address / { print; after = 2; next }
             /^==[0-9]+== +(at|by) / { if (after < 0) { if (frames++ < 6) print } else if (after > 0) { after--; print } }' \
          "$log" | sed 's/^/      /' ;;
    *)  status=1
        echo "  FAIL $name ended with status $rc under memcheck:"; tail -n 20 "$err" | sed 's/^/      /' ;;
  esac
  no_glib_messages "$name (memcheck)" "$err" || status=1
}
memcheck "gtk smoke" "$build/gtk_smoke" plain
memcheck "forms smoke" "$build/forms_smoke"
[ $status -eq 0 ] && echo "memcheck: passed"
exit $status
