#!/bin/bash
# Runs a loop test program under Wine on its own Xvfb display: the program
# starts the widget as the product does, repeats one cycle 100 times (a reload,
# or opening and closing the preferences) and checks that GDI and USER
# objects, handles and memory do not build up.
# Usage: tests/wine/reload-loop.sh path/to/reload_loop.exe
# Uses $WINEPREFIX when set, else a fresh prefix that is removed afterwards.
# Returns the program's status (non-zero when a check fails or it ends early).
set -u
exe=${1:?usage: $0 path/to/reload_loop.exe}
[ -f "$exe" ] || { echo "reload-loop: no such program: $exe" >&2; exit 2; }
top=$(cd "$(dirname "$0")/../.." && pwd)
source "$(dirname "$0")/session.bash"
settings= kept=
# A prefix we were given gets its own settings back.
restore_settings() {
    if [ -n "$kept" ]; then cp "$kept" "$settings"; elif [ -n "$settings" ]; then rm -f "$settings"; fi
}
SESSION_BEFORE_CLEANUP=restore_settings
wine_session reload-loop

# The program beside its pictures, as the product is laid out.
mkdir -p "$scratch/app"
cp "$exe" "$scratch/app/"
cp -r "$top/assets/Resources" "$scratch/app/"

# Not a first run: that would open the preferences window.
settings="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Orvelle/settings.ini"
mkdir -p "$(dirname "$settings")"
if [ -f "$settings" ]; then kept=$scratch/settings.ini; cp "$settings" "$kept"; fi
printf '%s\r\n' '[Software\Orvelle]' firstTimeRun=false >"$settings"

timeout 300 wine "$scratch/app/$(basename "$exe")" >"$scratch/out.txt" 2>"$scratch/err.txt"
status=$?
cat "$scratch/out.txt"
[ -s "$scratch/err.txt" ] && sed 's/^/stderr: /' "$scratch/err.txt" | head -50
[ $status -eq 124 ] && echo "reload-loop: the program did not end within 300 s"
# A process that ends early (a reload that quits the program) may still say 0.
if [ $status -eq 0 ] && ! grep -Eq '^[0-9]+ passed, 0 failed' "$scratch/out.txt"; then
    echo "reload-loop: the program ended before its summary"
    status=1
fi
exit $status
