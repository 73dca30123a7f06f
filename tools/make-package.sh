#!/usr/bin/env bash
# Builds the installers and the portable zips from the program folders in
# dist/ (made by `make dist`):
#   dist/Orvelle-<version>-win64-setup.exe  dist/Orvelle-<version>-win64.zip
#   dist/Orvelle-<version>-win32-setup.exe  dist/Orvelle-<version>-win32.zip
# The version is the project's one version, as the build generated it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
version=$(sed -n 's/^#define ORVELLE_VERSION_TEXT "\(.*\)"$/\1/p' build/win64/generated/Version.h)
[ -n "$version" ] || { echo "make-package: no version in build/win64/generated/Version.h (run make dist)"; exit 1; }
for arch in win64 win32; do
  folder=dist/Orvelle-$arch
  [ -f "$folder/Orvelle.exe" ] || { echo "make-package: $folder/Orvelle.exe is missing (run make dist)"; exit 1; }
  setup=dist/Orvelle-$version-$arch-setup.exe
  zip=dist/Orvelle-$version-$arch.zip
  rm -f "$setup" "$zip"
  makensis -V2 -DVERSION="$version" -DARCH="$arch" -DSOURCE="$top/$folder" -DOUTFILE="$top/$setup" \
    -DICON="$top/app/Orvelle.ico" tools/installer/Orvelle.nsi
  (cd dist && zip -qrX "$(basename "$zip")" "Orvelle-$arch")
  echo "$setup"
  echo "$zip"
done
