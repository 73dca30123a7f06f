#!/usr/bin/env bash
# Runs each named test suite (make test-<name>) whatever the one before did,
# then says in one summary which passed and which failed.
#   tools/run-tests.sh native wine linux
set -uo pipefail
make=${MAKE:-make}
results=() status=0
for suite in "$@"; do
  echo "=================== $suite"
  started=$(date +%s)
  if $make --no-print-directory "test-$suite"; then
    results+=("  passed  $suite ($(( $(date +%s) - started )) s)")
  else
    results+=("  FAILED  $suite ($(( $(date +%s) - started )) s)")
    status=1
  fi
done
echo
echo "=================== summary"
printf '%s\n' "${results[@]}"
exit $status
