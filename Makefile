# Orvelle: `make run` starts the widget under Wine, `make test` runs every test.
# Each target installs what it is missing (Debian, apt-get) before it builds.
SHELL := /bin/bash
JOBS  ?= $(shell nproc)
NATIVE := build/native
WIN64  := build/win64
WIN32  := build/win32
LINUX  := build/linux


.PHONY: all deps native windows dist package linux run run-windows run-virtual run-linux-virtual test test-native test-wine test-gtk test-linux bench bench-linux soak clean

all: dist

deps:
	@tools/install-deps.sh all

native: deps
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVELLE_SANITIZE=ON >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

$(WIN64)/build.ninja $(WIN32)/build.ninja: | deps
	@cmake -S . -B $(WIN64) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake >/dev/null
	@cmake -S . -B $(WIN32) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null

windows: deps $(WIN64)/build.ninja $(WIN32)/build.ninja
	@cmake --build $(WIN64) -j $(JOBS)
	@cmake --build $(WIN32) -j $(JOBS)

dist: windows
	@tools/make-dist.sh $(WIN64)/Orvelle.exe dist/Orvelle-win64
	@tools/make-dist.sh $(WIN32)/Orvelle.exe dist/Orvelle-win32

# The native Linux program on GTK 3, laid out with its resources in dist/Orvelle-linux.
linux: deps
	@cmake -S . -B $(LINUX) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVELLE_GTK=ON >/dev/null
	@cmake --build $(LINUX) -j $(JOBS)
	@tools/make-dist.sh $(LINUX)/orvelle dist/Orvelle-linux orvelle

# The installers and portable zips of both architectures, into dist/.
package: dist
	@tools/make-package.sh

run: linux
	@if [ -z "$$DISPLAY" ]; then \
	  echo "No display: run 'make run-linux-virtual' to start Orvelle on a virtual display and save a screenshot."; \
	  exit 1; fi
	@dist/Orvelle-linux/orvelle

run-windows: dist
	@if [ -z "$$DISPLAY" ]; then \
	  echo "No display: run 'make run-virtual' to start Orvelle on a virtual display and save a screenshot."; \
	  exit 1; fi
	@WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" wine dist/Orvelle-win64/Orvelle.exe

run-virtual: dist
	@tools/run-virtual.sh dist/Orvelle-win64/Orvelle.exe orvelle-screenshot.png

run-linux-virtual: linux
	@tools/run-linux-virtual.sh dist/Orvelle-linux/orvelle orvelle-linux-screenshot.png

# The install test needs the installer. Every suite runs, then one summary.
test: native package linux
	@MAKE="$(MAKE)" tools/run-tests.sh native wine linux

test-native:
	@tools/check-layers.py
	@cd $(NATIVE) && ctest --output-on-failure -j $(JOBS)

test-wine:
	@tests/wine/run-all.sh

# The GTK backend on a real X display (Xvfb, openbox, xcompmgr), then once
# more under valgrind's memcheck.
test-gtk: linux
	@tests/gtk/run-all.sh; gtk=$$?; tests/gtk/memcheck.sh; mem=$$?; [ $$gtk -eq 0 ] && [ $$mem -eq 0 ]

# The native Linux program: the GTK smoke tests (once more under memcheck),
# then the end-to-end tests.
test-linux:
	@tests/gtk/run-all.sh && echo "gtk smoke: passed"; gtk=$$?; \
	 tests/gtk/memcheck.sh; mem=$$?; \
	 tests/e2e/linux/run-all.sh; e2e=$$?; \
	 [ $$gtk -eq 0 ] && [ $$mem -eq 0 ] && [ $$e2e -eq 0 ]

bench: deps
	@tools/run-bench.sh

# The native Linux figures alone; IDLE_SECONDS=60 for a quick run.
bench-linux: linux
	@tools/bench-linux.sh --idle-seconds $(or $(IDLE_SECONDS),600) $(LINUX)

# Scripted use again and again, on each program, SOAK_MINUTES (10) each: the
# slopes of memory, descriptors, threads and X resources are printed, not asserted.
soak: linux dist
	@tools/soak.sh --minutes $(or $(SOAK_MINUTES),10)

clean:
	rm -rf build dist
