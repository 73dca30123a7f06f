#!/usr/bin/env bash
# Runs the end-to-end tests against the native Linux program (Xvfb, openbox,
# xcompmgr): the scripts of this folder, and those of tests/e2e that hold for
# either program, through lib.sh's linux switch.
#   tests/e2e/linux/run-all.sh [dist/Orvelle-linux/orvelle]
set -uo pipefail
top=$(cd "$(dirname "$0")/../../.." && pwd)
cd "$top"
export E2E_TARGET=linux E2E_EXE=${1:-$top/dist/Orvelle-linux/orvelle}
[ -x "$E2E_EXE" ] || { echo "FAIL no native program: $E2E_EXE (make linux builds it)"; exit 1; }

work=$(mktemp -d /tmp/orvelle-linux-e2e-XXXXXX)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0 failures=()
run() {  # run NAME COMMAND...
  local name=$1; shift
  echo "== $name"
  local log=$work/last.log
  # A file, not a pipe: a stray background process must not keep the runner waiting.
  "$@" >"$log" 2>&1
  local status=$?
  cat "$log"
  if [ $status -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    failures+=("failed: $name")
    while IFS= read -r line; do failures+=("    $line"); done < <(grep -E '^ *FAIL' "$log" | head -n 10)
  fi
}

# Each check is bounded; the cap only stops a fault the checks did not foresee.
for test in tests/e2e/linux/*.sh; do
  [ "$(basename "$test")" = run-all.sh ] && continue
  run "e2e linux $(basename "$test" .sh)" timeout -k 10 600 "$test"
done
# scaling.sh does not fit: the window manager's title bar keeps its pixels at
# GDK_SCALE=2, so the client area is not twice as high.
for name in startup menu; do
  run "e2e $name (linux)" timeout -k 10 600 "tests/e2e/$name.sh"
done

echo
echo "linux e2e: $passed passed, $failed failed"
[ $failed -eq 0 ] || { printf "  %s\n" "${failures[@]}"; exit 1; }
