#!/usr/bin/env bash
# The 64-bit installer, silent, into a fresh prefix: it installs per user into
# the user's programs folder with a Start-menu entry and an "Apps & features"
# entry; the program starts from there, shows the planet, and its Save writes
# a Run value naming the installed program; the silent uninstaller closes the
# running widget, removes the program, its entries and the Run value, and
# keeps the settings. Then the same by hand: the setup's pages, its finish page
# starting the widget, and the uninstaller asking before it removes the settings.
# The installer comes from `make package` (E2E_SETUP names another).
source "$(dirname "$0")/lib.sh"

version=$(sed -n 's/^#define ORVELLE_VERSION_TEXT "\(.*\)"$/\1/p' "$E2E_ROOT/build/win64/generated/Version.h" 2>/dev/null)
SETUP=${E2E_SETUP:-$E2E_ROOT/dist/Orvelle-$version-win64-setup.exe}
[ -n "$version" ] && [ -f "$SETUP" ] || e2e_abort "no installer to test: $SETUP (make package builds it)"
e2e_setup
echo "install:"

user=$(id -un)
install_dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Orvelle"
install_path="C:\\users\\$user\\AppData\\Local\\Programs\\Orvelle"
shortcut="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orvelle.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvelle'
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# reg_value KEY NAME: the value's data as `reg query` prints it ("" when absent).
reg_value() {
  timeout 15 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+[^ \t]+[ \t]+/, ""); print; exit }'
}
reg_value_is() { [ "$(reg_value "$1" "$2")" = "$3" ]; }
reg_value_absent() { ! timeout 15 wine reg query "$1" /v "$2" >/dev/null 2>&1; }

# ---------------------------------------------------------------- install
[ ! -e "$install_dir" ] || e2e_abort "the new prefix already holds $install_dir"
timeout 120 wine "$SETUP" /S
check "the silent setup ends with success" test $? -eq 0
check "it installs Orvelle.exe into the user's programs folder" test -f "$install_dir/Orvelle.exe"
check "with its pictures and the uninstaller" \
  test -f "$install_dir/Resources/images/Orvelle.png" -a -f "$install_dir/Uninstall.exe"
check "nothing goes to the machine-wide program folders" \
  test ! -e "$WINEPREFIX/drive_c/Program Files/Orvelle" -a ! -e "$WINEPREFIX/drive_c/Program Files (x86)/Orvelle"
check "a Start-menu entry" test -f "$shortcut"
check "Apps & features names Orvelle" reg_value_is "$uninstall_key" DisplayName Orvelle
check "with the project's version $version" reg_value_is "$uninstall_key" DisplayVersion "$version"
check "and the installed uninstaller, quoted, with /S for silence" \
  reg_value_is "$uninstall_key" QuietUninstallString "\"$install_path\\Uninstall.exe\" /S"
check "the program's icon for the entry" reg_value_is "$uninstall_key" DisplayIcon "$install_path\\Orvelle.exe,0"
size_known() { local size; size=$(reg_value "$uninstall_key" EstimatedSize); [ -n "$size" ] && [ $((size)) -gt 1000 ]; }
check "an estimated size in kilobytes" size_known
check "the setup itself writes no Run value" reg_value_absent "$run_key" OrvelleWidget

# ---------------------------------------------------------------- run
# Started by its Windows path, as the Start menu starts it: a first run opens
# the preferences window.
E2E_EXE="$install_path\\Orvelle.exe"
start_app
require_app_window
xroot '#808080'
shot=$E2E_TMP/installed.png
# A loaded machine may map the window a while before it paints the planet.
planet_drawn() {
  screenshot "$shot" && read -r X Y W H < <(window_geometry "$(planet_window)") && [ -n "${X:-}" ] &&
    pixel_is_not "$shot" $((X + W / 2)) $((Y + H / 2)) "128,128,128"
}
check "the installed program shows the planet" e2e_wait 15 planet_drawn
mkdir -p "$E2E_ROOT/build/screenshots" && cp "$shot" "$E2E_ROOT/build/screenshots/installed-first-run.png"

e2e_wait 20 prefs_shown || e2e_abort "the first run did not open the preferences window within 20 s"
# The first check box has the focus: two presses leave it as it was and
# enable Save; Alt+S saves.
sleep 1
xdo windowactivate --sync "$(prefs_window)" 2>/dev/null
before=$(ini_get gaugeFunctions)
xdo key space
sleep 0.3
xdo key space
sleep 0.3
xdo key alt+s
check "Save writes the Run value with the installed program, quoted" \
  e2e_wait 10 reg_value_is "$run_key" OrvelleWidget "\"$install_path\\Orvelle.exe\""
check "and the settings file, the double-click setting as it was" e2e_wait 5 ini_is gaugeFunctions "${before:-1}"

# ---------------------------------------------------------------- uninstall
# From the folder, as "Apps & features" starts it: the uninstaller copies
# itself away and returns at once, so each effect is waited for.
timeout 60 wine "$install_path\\Uninstall.exe" /S
check "the uninstaller closes the running widget" e2e_wait 20 app_ended
check "it removes the program files" e2e_wait 30 test ! -e "$install_dir/Orvelle.exe"
check "and the folder itself" e2e_wait 10 test ! -e "$install_dir"
check "and the Run value" e2e_wait 10 reg_value_absent "$run_key" OrvelleWidget
check "and the Apps & features entry" e2e_wait 10 reg_value_absent "$uninstall_key" DisplayName
check "and the Start-menu entry" test ! -e "$shortcut"
check "a silent uninstall keeps the settings" test -f "$E2E_SETTINGS"

# ---------------------------------------------------------------- by hand
# Installed again through its pages, each default button in turn, with
# "Start Orvelle now" left ticked: Finish starts the widget. Then uninstalled
# by hand: it closes the widget, asks about the settings once the program is
# gone, and Yes removes them.
wine "$SETUP" >/dev/null 2>&1 &
E2E_PIDS+=($!)
setup_windows() { xdo search --onlyvisible --name '^Orvelle Setup *$' 2>/dev/null; }
setup_shown() { [ -n "$(setup_windows)" ]; }
setup_gone() { ! setup_shown; }
press_return() {  # press_return WINDOW: the page's default button
  sleep 1
  xdo windowactivate --sync "$1" 2>/dev/null
  xdo key Return
}
e2e_wait 20 setup_shown || e2e_abort "the setup showed no window within 20 s"
press_return "$(setup_windows | head -n 1)"  # Welcome: Next
press_return "$(setup_windows | head -n 1)"  # the folder: Install
check "the setup installs through its pages" e2e_wait 30 reg_value_is "$uninstall_key" DisplayName Orvelle
press_return "$(setup_windows | head -n 1)"  # Finish, "Start Orvelle now" ticked
check "Finish ends the setup" e2e_wait 10 setup_gone
planet_gone() { ! planet_mapped; }
check "and starts the widget" e2e_wait 20 planet_mapped

wine "$install_path\\Uninstall.exe" >/dev/null 2>&1 &
E2E_PIDS+=($!)
uninstall_windows() { xdo search --onlyvisible --name '^Orvelle Uninstall *$' 2>/dev/null; }
uninstall_shown() { [ -n "$(uninstall_windows)" ]; }
question_shown() { [ "$(uninstall_windows | wc -l)" -ge 2 ]; }
# The question is the smaller of the two windows of that title.
question_window() {
  local window
  for window in $(uninstall_windows); do echo "$(window_geometry "$window" | awk '{print $3 * $4}') $window"; done |
    sort -n | awk 'NR == 1 {print $2}'
}
e2e_wait 20 uninstall_shown || e2e_abort "the uninstaller showed no window within 20 s"
sleep 1
xdo windowactivate --sync "$(uninstall_windows | head -n 1)" 2>/dev/null
xdo key Return  # the confirmation page's default button, Uninstall
check "after removing the program the uninstaller asks about the settings" e2e_wait 30 question_shown
check "it has closed the widget" planet_gone
check "the program is gone by then" test ! -e "$install_dir/Orvelle.exe"
check "and the settings are still there while it asks" test -f "$E2E_SETTINGS"
xdo windowactivate --sync "$(question_window)" 2>/dev/null
xdo key y
check "Yes removes the settings folder" e2e_wait 10 test ! -e "$(dirname "$E2E_SETTINGS")"

e2e_finish
