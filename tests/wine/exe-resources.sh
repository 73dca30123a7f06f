#!/bin/bash
# Checks the version resource, manifest and icon of the Orvelle.exe built
# beside the test program. Usage: tests/wine/exe-resources.sh path/to/exe_resources.exe
# Uses $WINEPREFIX when set, else a fresh prefix that is removed afterwards.
set -u
exe=${1:?usage: $0 path/to/exe_resources.exe}
[ -f "$exe" ] || { echo "exe-resources: no such program: $exe" >&2; exit 2; }
[ -f "$(dirname "$exe")/Orvelle.exe" ] || { echo "exe-resources: no Orvelle.exe beside $exe" >&2; exit 2; }
if [ -z "${WINEPREFIX:-}" ]; then
    scratch=$(mktemp -d)
    trap 'timeout 30 wineserver -w; rm -rf "$scratch"' EXIT
    export WINEPREFIX=$scratch/pfx
fi
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
timeout 300 wine "$exe"
