#!/usr/bin/env bash
# Runs the Windows-side tests under Wine: the test programs of tests/wine and
# the end-to-end tests of tests/e2e, each in its own copy of a fresh prefix,
# never the user's.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

work=$(mktemp -d /tmp/orvelle-wine-XXXXXX)
trap 'WINEPREFIX=$work/template timeout 20 wineserver -k >/dev/null 2>&1; rm -rf "$work"' EXIT
echo "Preparing a Wine prefix..."
WINEPREFIX=$work/template timeout 300 wineboot -i >/dev/null 2>&1
WINEPREFIX=$work/template timeout 60 wineserver -w
export E2E_TEMPLATE_PREFIX=$work/template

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
    # The failing checks themselves, so the summary at the end says what broke.
    failed=$((failed + 1))
    failures+=("failed: $name")
    while IFS= read -r line; do failures+=("    $line"); done < <(grep -E '^ *FAIL' "$log" | head -n 10)
  fi
}
fresh_prefix() {  # fresh_prefix COMMAND...: the command with its own copy of the template
  local prefix
  prefix=$(mktemp -d "$work/pfx-XXXXXX")
  rmdir "$prefix" && cp -a "$work/template" "$prefix"
  WINEPREFIX=$prefix "$@"
  local status=$?
  WINEPREFIX=$prefix timeout 20 wineserver -k >/dev/null 2>&1
  rm -rf "$prefix"
  return $status
}

for bits in 64 32; do
  build=build/win$bits
  [ "$bits" = 32 ] && ! command -v wine >/dev/null && continue
  for test in tests/wine/*.sh; do
    [ "$test" = tests/wine/run-all.sh ] && continue
    name=$(basename "$test" .sh)
    exe=$build/${name//-/_}.exe
    [ -f "$exe" ] || continue
    run "$name ($bits-bit)" fresh_prefix "$test" "$exe"
  done
done
for test in tests/e2e/*.sh; do
  [ "$(basename "$test")" = lib.sh ] && continue
  # Each check is bounded; the cap only stops a fault the checks did not foresee.
  run "e2e $(basename "$test" .sh)" timeout -k 10 600 "$test"
done
# The 32-bit program on Wine's 32-bit part: a start and the planet on the
# desktop, which go through every layer, keep the run short.
for name in startup planet; do
  run "e2e $name (32-bit)" env E2E_EXE="$top/dist/Orvelle-win32/Orvelle.exe" timeout -k 10 600 "tests/e2e/$name.sh"
done

echo
echo "wine: $passed passed, $failed failed"
[ $failed -eq 0 ] || { printf "  %s\n" "${failures[@]}"; exit 1; }
