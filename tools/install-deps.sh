#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, then checks that
# every command they call is really on the PATH, naming the package of any that
# is not, so a missing install step shows here and not halfway through a test.
#   tools/install-deps.sh [build|wine|all]
set -euo pipefail
want=${1:-all}

# command  package   (commands the Makefile, tools/ and tests/ call)
build_commands=(
  "cmake cmake" "ninja ninja-build" "pkg-config pkg-config" "g++ g++"
  "x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix"
  "i686-w64-mingw32-g++-posix g++-mingw-w64-i686-posix"
  "x86_64-w64-mingw32-windres binutils-mingw-w64-x86-64"
  "x86_64-w64-mingw32-dlltool binutils-mingw-w64-x86-64"
  "i686-w64-mingw32-windres binutils-mingw-w64-i686"
  "python3 python3" "chmcmd fp-utils" "makensis nsis" "zip zip"
)
build_libraries=(libgtest-dev libbenchmark-dev libcairo2-dev libgtk-3-dev libcanberra-dev libxext-dev libx11-dev)
# `wine64` alone gives neither `wine` nor `wineboot`: the `wine` package does.
wine_commands=(
  "wine wine" "wineboot wine" "wineserver wine" "winepath wine"
  "Xvfb xvfb" "xdotool xdotool" "xwininfo x11-utils" "xdpyinfo x11-utils"
  "xsetroot x11-xserver-utils" "xrdb x11-xserver-utils" "openbox openbox" "import imagemagick"
  "convert imagemagick" "identify imagemagick" "xcompmgr xcompmgr" "timeout coreutils" "xprop x11-utils"
  "wmctrl wmctrl" "xev x11-utils" "stdbuf coreutils" "getconf libc-bin" "mkfifo coreutils"
  "valgrind valgrind" "xmessage x11-utils" "xrestop xrestop"
)
wine_libraries=(wine64)

commands=() libraries=()
case $want in
  build) commands=("${build_commands[@]}"); libraries=("${build_libraries[@]}") ;;
  wine)  commands=("${wine_commands[@]}"); libraries=("${wine_libraries[@]}") ;;
  all)   commands=("${build_commands[@]}" "${wine_commands[@]}")
         libraries=("${build_libraries[@]}" ${wine_libraries[@]+"${wine_libraries[@]}"}) ;;
  *) echo "install-deps: unknown set '$want' (build, wine or all)"; exit 2 ;;
esac

packages=()
for pair in "${commands[@]}"; do packages+=("${pair#* }"); done
packages+=("${libraries[@]}")
missing=()
for package in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
# The 32-bit build runs on Wine's 32-bit half.
if [ "$want" != build ] && ! dpkg -s wine32:i386 >/dev/null 2>&1; then
  missing+=("wine32:i386")
fi

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$'; then
    $sudo dpkg --add-architecture i386
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

for pair in "${commands[@]}"; do
  command=${pair%% *} package=${pair#* }
  if ! command -v "$command" >/dev/null 2>&1; then
    echo "install-deps: the command '$command' is missing after the install; it comes from the Debian package '$package'"
    exit 1
  fi
done
