#!/usr/bin/env bash
# Compiles the help pages in tools/assets/help, with the one-page help
# picture, into a compiled help file:  tools/assets/helpchm.sh OUT/Help.chm
# The build runs it for every program folder it lays out.
set -euo pipefail
out=$1
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$here/help/." "$work/"
mkdir -p "$work/images"
cp "$top/assets/Resources/images/help.jpg" "$work/images/"
# The compiler reports a broken link as a warning and still succeeds; such a
# warning fails the build here instead.
if ! (cd "$work" && chmcmd --html-scan Help.hhp >"$work/log" 2>&1) || [ ! -s "$work/Help.chm" ] ||
   grep -qiE "error|warning|not found|couldn.t find" "$work/log"; then
  echo "helpchm: chmcmd could not compile the help pages:" >&2
  cat "$work/log" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
cp "$work/Help.chm" "$out"
