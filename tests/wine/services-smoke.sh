#!/bin/bash
# Runs the Win32 services smoke test under Wine and returns its status.
# Usage: tests/wine/services-smoke.sh path/to/services_smoke.exe
# Uses $WINEPREFIX when set, else a fresh prefix that is removed afterwards.
set -u
exe=${1:?usage: $0 path/to/services_smoke.exe}
[ -f "$exe" ] || { echo "services-smoke: no such program: $exe" >&2; exit 2; }
if [ -z "${WINEPREFIX:-}" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    export WINEPREFIX=$scratch/pfx
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 600 wine "$exe"
status=$?
# Let the prefix's wineserver go before the prefix is removed.
[ -n "${scratch:-}" ] && timeout 30 wineserver -w
exit $status
