#!/usr/bin/env bash
# The Linux program's command-line options, answered without a display:
# --help and --version print on standard output and end with 0; any other
# word starting with "-" prints the usage on standard error and ends with 2.
# A program that tried to open a display here would fail: none is set.
#   tests/gtk/options.sh [build/linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
program=$build/orvelle
[ -x "$program" ] || { echo "FAIL no program: $program (make linux builds it)"; exit 1; }
version=$(sed -n 's/^project(Orvelle VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")
[ -n "$version" ] || { echo "FAIL no project version in CMakeLists.txt"; exit 1; }

work=$(mktemp -d /tmp/orvelle-options-XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run HOME=$work
passed=0 failed=0
check() {  # check WHAT COMMAND...
  if "${@:2}"; then echo "  ok   $1"; passed=$((passed + 1)); else echo "  FAIL $1"; failed=$((failed + 1)); fi
}
# run ARGS...: the program without a display, bounded; sets STATUS, OUT, ERR.
run() {
  timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >"$work/out" 2>"$work/err"
  STATUS=$? OUT=$(cat "$work/out") ERR=$(cat "$work/err")
}
has() { grep -q -- "$2" <<<"$1"; }
empty() { [ -z "$1" ]; }

echo "command-line options:"
# arguments | status | standard output holds | standard error holds ("" for empty)
cases=(
  "--help|0|Usage: orvelle \[unhide\]|"
  "-h|0|Usage: orvelle|"
  "--version|0|^orvelle $version\$|"
  "--display=:99 --version|0|^orvelle $version\$|"
  "--bogus|2||orvelle: unknown option --bogus"
  "-x unhide|2||Usage: orvelle \[unhide\]"
  "--bogus --help|2||unknown option --bogus"
)
for row in "${cases[@]}"; do
  IFS='|' read -r arguments status out err <<<"$row"
  # shellcheck disable=SC2086
  run $arguments
  check "orvelle $arguments ends with $status (got $STATUS)" [ "$STATUS" = "$status" ]
  if [ -n "$out" ]; then check "  and prints '$out'" has "$OUT" "$out"; else check "  and prints nothing" empty "$OUT"; fi
  if [ -n "$err" ]; then check "  and says '$err' on standard error" has "$ERR" "$err"; else
    check "  and says nothing on standard error" empty "$ERR"; fi
done
run --help
check "the usage names the unhide argument" has "$OUT" "  unhide "
# Without an option the program does want its display, and says so.
run
check "a plain start without a display says so and ends with 1 (got $STATUS)" \
  eval '[ "$STATUS" = 1 ] && has "$ERR" "cannot open the X display"'
check "none of these claimed the first copy's place" [ -z "$(ls -A "$work/run" 2>/dev/null)" ]

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
