#!/usr/bin/env bash
# Runs the program smoke test (the whole native program in one process, its
# windows measured) in a private X session with openbox: at GTK's own scale
# over three resolutions, then at GDK_SCALE=2. The test program stands in a
# program folder of its own with the resources beside it, on a desktop where
# no program opens a folder or a web page. Every step is bounded in time.
#   tests/gtk/program-smoke.sh [build/linux] [dist/Orvelle-linux]
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$top/build/linux}
dist=${2:-$top/dist/Orvelle-linux}
smoke=$build/program_smoke
[ -x "$smoke" ] || { echo "FAIL no program smoke program: $smoke (make linux builds it)"; exit 1; }
[ -d "$dist/Resources" ] || { echo "FAIL no program folder with resources: $dist (make linux lays it out)"; exit 1; }
# Tall enough for the preferences window at 144 dpi and at GDK_SCALE=2.
export X_SESSION_SCREEN=1920x1600x24
source "$top/tests/gtk/xsession.sh"
x_session_start || exit 1

folder=$X_SESSION_TMP/program
mkdir -p "$folder"
cp "$smoke" "$folder/"
for part in Resources resources help; do [ -e "$dist/$part" ] && ln -s "$(readlink -f "$dist/$part")" "$folder/$part"; done
# The places GIO looks in for programs hold none; icons, themes and the
# rest of what GTK reads stay.
data=$X_SESSION_TMP/data
mkdir -p "$data" "$X_SESSION_TMP/home"
for part in icons themes glib-2.0 mime; do [ -e "/usr/share/$part" ] && ln -s "/usr/share/$part" "$data/$part"; done
export XDG_DATA_DIRS=$data XDG_DATA_HOME=$X_SESSION_TMP/data-home HOME=$X_SESSION_TMP/home
export GDK_BACKEND=x11 NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

status=0
for run in "1 96 120 144" "2 96"; do
  read -r scale dpis <<<"$run"
  # A settings file as after the first start: the planet stands aside.
  rm -rf "$XDG_CONFIG_HOME/Orvelle" && mkdir -p "$XDG_CONFIG_HOME/Orvelle"
  printf '%s\r\n' '[Software\Orvelle]' firstTimeRun=false gaugeSize=10 'maximiseFormX= 1500' 'maximiseFormY= 20' \
    >"$XDG_CONFIG_HOME/Orvelle/settings.ini"
  echo "== program smoke, GDK_SCALE=$scale, $dpis dpi"
  GDK_SCALE=$scale PROGRAM_SMOKE_DPIS=$dpis timeout 900 "$folder/program_smoke" 2>"$X_SESSION_TMP/err-$scale.txt" ||
    { status=1; grep -v '^ALSA lib' "$X_SESSION_TMP/err-$scale.txt" | tail -n 20; }
  # GTK's complaints about sizes or styles are faults of the peers too.
  if grep -q 'WARNING\|CRITICAL' "$X_SESSION_TMP/err-$scale.txt"; then
    echo "FAIL GTK warned:"; grep 'WARNING\|CRITICAL' "$X_SESSION_TMP/err-$scale.txt" | sed 's/^.*\*\*: [0-9:.]*: //' | sort | uniq -c | head -20
    status=1
  fi
done
exit $status
