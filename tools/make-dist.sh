#!/usr/bin/env bash
# Lays out a runnable program folder: the executable with its resources beside it.
#   tools/make-dist.sh build/win64/Orvelle.exe dist/Orvelle-win64
#   tools/make-dist.sh build/linux/orvelle dist/Orvelle-linux orvelle
# The third argument names the program in the folder (Orvelle.exe by default).
# "Resources" holds images, sounds and txt: the program spells the folder both
# "Resources" and "resources". Windows matches names without regard to case;
# for Linux the second spelling is a link to the first.
set -euo pipefail
exe=$1 out=$2 name=${3:-Orvelle.exe}
top=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out/Resources/images" "$out/Resources/sounds" "$out/Resources/txt" "$out/help"
cp "$exe" "$out/$name"
for folder in images sounds txt; do
  if compgen -G "$top/assets/Resources/$folder/*" >/dev/null; then cp -r "$top/assets/Resources/$folder/." "$out/Resources/$folder/"; fi
done
case $name in *.exe) ;; *) ln -s Resources "$out/resources" ;; esac
if compgen -G "$top/assets/help/*" >/dev/null; then cp -r "$top/assets/help/." "$out/help/"; fi
# The compiled help is built from its pages on every layout, never copied stale.
"$top/tools/assets/helpchm.sh" "$out/help/Help.chm"
