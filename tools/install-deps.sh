#!/usr/bin/env bash
# Installs the Debian packages named on the command line that are missing,
# plus Wine's 32-bit half (for the 32-bit build) when Wine is wanted.
set -euo pipefail
missing=()
for package in "$@"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
want_wine32=0
if printf '%s\n' "$@" | grep -qx wine64 && ! dpkg -s wine32:i386 >/dev/null 2>&1; then
  want_wine32=1
fi
[ ${#missing[@]} -eq 0 ] && [ $want_wine32 -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ $want_wine32 -eq 1 ]; then
  $sudo dpkg --add-architecture i386
  missing+=("wine32:i386")
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
