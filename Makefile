# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# The two set-up commands: `make run` and `make test`. Each installs the Debian
# packages it needs (scripts/deps.sh) first.
JOBS ?= $(shell nproc)
# The build's own make runs below this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: run program test build exhaustive bench sanitize fuzz soak coverage deb screenshot clean

run: program
	./build/default/ui/radixel

# The program alone. A build folder that the suite's set-up configured keeps its
# configuration; a new one is configured without the suite and the benchmarks.
program:
	sh scripts/deps.sh build
	if [ -f build/default/CMakeCache.txt ]; then cmake -S . -B build/default; else cmake --preset program; fi
	cmake --build --preset program -j $(JOBS)

# The quick suite: everything but the exhaustive check and the soak and paste tests.
test: build
	ctest --preset default -j $(JOBS)

# The program, the suite and the benchmarks.
build:
	sh scripts/deps.sh test
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

# Every 32-bit value through the conversion core, on every core.
exhaustive: build
	ctest --preset exhaustive

bench: build
	sh scripts/bench.sh

sanitize:
	sh scripts/deps.sh test
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz:
	sh scripts/deps.sh ci
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target core_fuzz rtf_fuzz
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

# The help window and the about box opened a thousand times each (label soak).
soak: build
	ctest --preset soak

# Coverage of the fuzz seeds and corpora, in build/coverage/.
coverage:
	sh scripts/deps.sh ci
	sh scripts/coverage.sh

# The Debian package, built and checked by lintian, in build/deb/; its compile and
# link lines are checked against the tested build's.
deb: build
	sh scripts/deps.sh deb
	ctest --preset package

# The software centre's screenshot: the converter window showing 1234567890, grabbed
# on the offscreen platform into resources/screenshots/converter.png.
screenshot: build
	cmake --build --preset default --target screenshot

clean:
	rm -rf build
