#!/usr/bin/env bash
# Repaint benchmarks: natively on the headless backend, and the Windows program
# under Wine on the Win32 backend (GDI+ drawing and UpdateLayeredWindow); one
# corner-resize step of the preferences window under Wine; then start-up
# benchmarks under Wine (tools/bench-startup.sh); then the native Linux
# program on Xvfb (tools/bench-linux.sh: start-up, 10 minutes of idle CPU,
# memory, opening the preferences).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(nproc)

cmake -S . -B build/bench-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLE_BENCH=ON >/dev/null
cmake --build build/bench-native -j "$jobs" --target orvelle_bench
echo "== native (headless backend, cairo)"
build/bench-native/orvelle_bench --benchmark_min_time=0.5

cmake -S . -B build/bench-win64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLE_BENCH=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
cmake --build build/bench-win64 -j "$jobs" \
  --target planet_repaint_bench Orvelle bare_planet_window settings_read_bench prefs_open_bench \
  prefs_resize_bench theme_tick_bench
echo "== Windows program under Wine (Win32 backend, GDI+)"
(
  source tests/e2e/lib.sh
  e2e_setup
  wine build/bench-win64/planet_repaint_bench.exe "$(winepath -w "$top/assets/Resources/images/Orvelle.png")"
)
echo "== preferences window resized by its corner under Wine (Win32 backend)"
(
  source tests/e2e/lib.sh
  e2e_setup
  app="$E2E_TMP/app"
  tools/make-dist.sh build/bench-win64/Orvelle.exe "$app" >/dev/null
  cp build/bench-win64/prefs_resize_bench.exe "$app/"
  write_settings firstTimeRun=false lastSelectedTab=about skinTheme=light
  timeout 300 wine "$app/prefs_resize_bench.exe" 2>&1 | tr -d '\r' | grep -E '^preferences|^  ' ||
    echo "prefs_resize_bench: no figures (the program failed)"
)
tools/bench-startup.sh build/bench-win64 "${ORVELLE_BENCH_RUNS:-9}"

cmake -S . -B build/linux -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLE_GTK=ON >/dev/null
cmake --build build/linux -j "$jobs" --target orvelle bare_planet_window
tools/bench-linux.sh --idle-seconds "${ORVELLE_BENCH_IDLE_SECONDS:-600}" build/linux
