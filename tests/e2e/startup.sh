#!/usr/bin/env bash
# A plain start keeps running and ends first-run mode; a second copy started
# with "unhide" writes its request and ends by itself.
source "$(dirname "$0")/lib.sh"
e2e_setup

echo "startup:"
[ ! -e "$E2E_SETTINGS" ] || e2e_abort "the new prefix already holds a settings file"
start_app
require_app_window
check "a plain start writes firstTimeRun=false within 15 s" e2e_wait 15 ini_is firstTimeRun false
check "the section is [Software\\Orvelle]" grep -qs '^\[Software\\Orvelle\]' "$E2E_SETTINGS"
check "the widget keeps running" app_running
FIRST=$APP

# The running copy removes the request on its next settings-timer tick (every
# 6 s): a fast poll sees the key in between, and only a real write shows it.
saw_request=
request_written_and_ended() {
  ini_is unhide true && saw_request=1
  [ -n "$saw_request" ] && app_ended
}
[ -z "$(ini_get unhide)" ] || e2e_abort "unhide is set before the second copy starts"
# The native program's first copy is rung by the second and acts at once: it
# is held stopped meanwhile, so that the request can be seen in the file.
on_linux && kill -STOP "$FIRST"
start_app unhide
check "Orvelle.exe unhide writes unhide=true and ends by itself within 15 s" \
  e2e_wait_fast 15 request_written_and_ended
on_linux && kill -CONT "$FIRST"
APP=$FIRST
request_removed() { [ -n "$saw_request" ] && e2e_wait 7 ini_is unhide ""; }
check "the first copy picks the request up and removes it within 7 s" request_removed
check "the first copy is still running" app_running
close_app

e2e_finish
