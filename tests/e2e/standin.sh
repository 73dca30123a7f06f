#!/usr/bin/env bash
# A program folder without the planet's picture: the error is reported, then a
# shaded disc stands where the planet would be, takes the mouse as the planet
# does (Ctrl + wheel, the right-click menu) and gives way to the picture when
# F5 finds it again. Screenshot: build/screenshots/planet-standin.png.
source "$(dirname "$0")/lib.sh"
e2e_setup
echo "standin:"

program=$E2E_TMP/program
cp -a "$(dirname "$E2E_EXE")" "$program" || e2e_abort "could not copy the program folder $(dirname "$E2E_EXE")"
picture=$program/Resources/images/Orvelle.png
[ -f "$picture" ] || e2e_abort "the program folder holds no $picture to take away"
mv "$picture" "$E2E_TMP/Orvelle.png"
E2E_EXE=$program/Orvelle.exe

write_settings firstTimeRun=false "maximiseFormX= 200" "maximiseFormY= 150" gaugeSize=40
start_app

# The report comes before the widget is built; its window waits for an answer.
check "the missing picture is reported, and the report is answered" answer_report 20
require_app_window
xroot '#808080'
sleep 1.5

# At 40 % the planet's middle lies (15 + 285, 27 + 285) * 0.4 = (120, 125) from the window's origin.
cx=$((200 + 120)) cy=$((150 + 125))
grey="128,128,128"
shot=$E2E_TMP/standin.png
screenshot "$shot"
disc=$(pixel "$shot" $cx $cy)
check "something is drawn at the planet's middle (got ${disc:-nothing})" pixel_is_not "$shot" $cx $cy $grey
blue_grey() { local r g b; IFS=, read -r r g b <<<"$disc"; [ -n "${b:-}" ] && [ "$b" -gt "$r" ] && [ "$b" -ge "$g" ]; }
check "it is the blue-grey stand-in" blue_grey
see_through() { planet_covers "$1" "$2" && pixel_is "$shot" "$1" "$2" $grey; }
check "the window's corner shows the desktop" see_through 203 153
check "no error is reported again" report_gone
mkdir -p "$E2E_ROOT/build/screenshots" && cp "$shot" "$E2E_ROOT/build/screenshots/planet-standin.png"

# The mouse reaches the disc: Wine lets clicks on see-through pixels fall through.
check "a right-click on the stand-in opens the planet's menu" open_planet_menu
xdo key Escape
sleep 0.7
xdo mousemove $cx $cy click 1  # Wine sends the wheel to the focused window
sleep 0.7
before=$(ini_get gaugeSize)
xdo keydown ctrl click 4 keyup ctrl
check "Ctrl + wheel on the stand-in writes gaugeSize=38" ini_changes gaugeSize "$before" 38 5

check "the stand-in's menu Close Widget ends the program" choose_from_planet_menu 20 app_ended Up Return

# Started again without the picture, then F5 once the picture is back: the picture takes the stand-in's place.
start_app
check "a second start reports the missing picture again" answer_report 20
require_app_window
sleep 1.5
screenshot "$shot"
disc=$(pixel "$shot" $cx $cy)
check "the stand-in is drawn again (got ${disc:-nothing})" blue_grey
mv "$E2E_TMP/Orvelle.png" "$picture"
xdo mousemove $cx $cy click 1
sleep 0.3
xdo key F5
now=$E2E_TMP/now.png
picture_drawn() {
  screenshot "$now" && pixel_is_not "$now" $cx $cy $grey && pixel_is_not "$now" $cx $cy "$disc" && planet_mapped
}
check "F5 with the picture back draws the picture (the stand-in was $disc)" e2e_wait 10 picture_drawn
check "and reports nothing" report_gone
check "the widget ends on WM_CLOSE" close_app
e2e_finish
