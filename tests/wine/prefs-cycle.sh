#!/bin/bash
# Opens and closes the preferences window 100 times in the real program and
# checks that nothing builds up; laid out and run as the reload loop is.
# Usage: tests/wine/prefs-cycle.sh path/to/prefs_cycle.exe
exec "$(dirname "$0")/reload-loop.sh" "$@"
