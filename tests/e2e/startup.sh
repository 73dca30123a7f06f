#!/usr/bin/env bash
# A plain start keeps running and ends first-run mode; a second copy started
# with "unhide" writes its request and ends by itself.
source "$(dirname "$0")/lib.sh"
e2e_setup

echo "startup:"
start_app
check "a plain start writes firstTimeRun=false within 15 s" e2e_wait 15 ini_is firstTimeRun false
check "the section is [Software\\Orvelle]" grep -q '^\[Software\\Orvelle\]' "$E2E_SETTINGS"
check "the widget keeps running" app_running
FIRST=$APP

start_app unhide
check "Orvelle.exe unhide ends by itself within 15 s" e2e_wait 15 app_ended
check "it leaves unhide=true" ini_is unhide true
APP=$FIRST
check "the first copy picks the request up and removes it within 7 s" e2e_wait 7 ini_is unhide ""
close_app

e2e_finish
