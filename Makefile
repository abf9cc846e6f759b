# Top-level commands. Everything builds in build/ (build-asan/ for the sanitizer run).
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: all deps configure build run check check-asan hostile demo bench fuzz install package check-package windows check-windows clean

all: build

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Stages a complete installation in $(BUILD) and starts the program there.
run: build
	@cmake --build $(BUILD) --target stage >/dev/null
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: start it under a virtual display, e.g. 'xvfb-run -a make run'." >&2; exit 1; fi
	@cd $(BUILD)/bin && ./brixtal $(ARGS)

check: build
	@bash tools/pdfjs-check/install.sh
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen BRIXTAL_NO_OPEN=1 ctest --output-on-failure -j $(JOBS)

# Memory errors and undefined behaviour. LeakSanitizer is left out: its tracer
# needs ptrace, which containers often restrict, and then crashes at exit of
# otherwise clean test processes. Freed memory is overwritten: Qt is built
# without the sanitizer, and where it goes on using memory freed under it
# (a text layout asked for positions while it draws), it then reads
# garbage and fails instead of going unnoticed.
check-asan:
	@ASAN_OPTIONS=detect_leaks=0:max_free_fill_size=4096 $(MAKE) --no-print-directory check BUILD=build-asan \
	  CMAKE_ARGS="-DBRIXTAL_ASAN=ON -DCMAKE_BUILD_TYPE=Debug"

# Replays the hostile cases (full disk, no fonts, huge and broken inputs,
# outputs inside the installation ...) against the staged brixtal-report;
# the full disk needs root (a small tmpfs), see tools/hostile/run.sh.
hostile: build
	@cmake --build $(BUILD) --target stage >/dev/null
	@bash tools/hostile/run.sh $(BUILD)

demo: build
	@cmake --build $(BUILD) --target demo

bench:
	@$(MAKE) --no-print-directory build BUILD=build-bench CMAKE_ARGS="-DBRIXTAL_BENCH=ON -DCMAKE_BUILD_TYPE=Release"
	@cmake --build build-bench --target run-bench

fuzz:
	@bash tools/install-deps.sh fuzz
	@cmake -S . -B build-fuzz -DBRIXTAL_FUZZ=ON -DBRIXTAL_TESTS=OFF -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build-fuzz -j $(JOBS)

# Installs into PREFIX (default /usr/local); the installer's record goes to
# /etc/xdg for the prefix /usr, to PREFIX/etc/xdg otherwise.
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package (build/brixtal_<version>_<arch>.deb).
package: build
	@bash tools/install-deps.sh package
	@cd $(BUILD) && cpack -G DEB

# Builds the package, installs it with apt-get, uses it from PATH, removes it (needs root).
check-package: package
	@bash tests/install/check-package.sh $(BUILD)

# The Windows build, cross-compiled with MinGW-w64, and its installer in
# build-windows/. Qt, qpdf and their parts for Windows are built from Debian's
# sources once into ~/.cache/brixtal/windows (about an hour the first time).
windows: build
	@bash tools/windows/build.sh

# The Windows build checked under Wine: the test suite, a silent install into
# a fresh Wine prefix, the registry record, exports from the installed
# program compared with this machine's, the main window, the uninstall.
check-windows: windows
	@bash tools/windows/check.sh

clean:
	rm -rf build build-asan build-bench build-fuzz build-windows
