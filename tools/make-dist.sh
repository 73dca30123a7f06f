#!/usr/bin/env bash
# Lays out a runnable program folder: the executable with its resources beside it.
# "Resources" holds images, sounds and txt: the program spells the folder both
# "Resources" and "resources", and Windows matches names without regard to case.
set -euo pipefail
exe=$1 out=$2
top=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out/Resources/images" "$out/Resources/sounds" "$out/Resources/txt" "$out/help"
cp "$exe" "$out/Orvelle.exe"
for folder in images sounds txt; do
  if compgen -G "$top/assets/Resources/$folder/*" >/dev/null; then cp -r "$top/assets/Resources/$folder/." "$out/Resources/$folder/"; fi
done
if compgen -G "$top/assets/help/*" >/dev/null; then cp -r "$top/assets/help/." "$out/help/"; fi
# The compiled help is built from its pages on every layout, never copied stale.
"$top/tools/assets/helpchm.sh" "$out/help/Help.chm"
