#!/usr/bin/env bash
# Runs the INI oracle program under Wine and exits with its status.
#   tests/wine/ini-oracle.sh build/win64/ini_oracle.exe
# With WINEPREFIX set, that prefix is used (and made when missing); otherwise a
# fresh one is made in a temporary folder and removed afterwards.
set -uo pipefail

exe=${1:?usage: ini-oracle.sh <path-to-ini_oracle.exe>}
if [ ! -f "$exe" ]; then
  echo "ini-oracle: no such program: $exe" >&2
  exit 2
fi

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
scratch=""
if [ -z "${WINEPREFIX:-}" ]; then
  scratch=$(mktemp -d)
  export WINEPREFIX=$scratch/pfx
  cleanup() {
    # Only the server of the prefix made here; then its folder.
    timeout 20 wineserver -k >/dev/null 2>&1
    rm -rf "$scratch"
  }
  trap cleanup EXIT
  timeout 300 wineboot -i >/dev/null 2>&1
fi

# The oracle's non-ASCII cases expect the Western code page.
LC_ALL=C.UTF-8 timeout 300 wine "$exe"
status=$?
exit $status
