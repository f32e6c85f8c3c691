# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# The two set-up commands: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench sanitize fuzz soak coverage deb clean

run: build
	./build/default/ui/radixel

test: build
	ctest --preset default -j $(JOBS)

deps:
	@sh scripts/deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

bench: build
	sh scripts/bench.sh

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target core_fuzz rtf_fuzz
	sh scripts/fuzz.sh $(FUZZ_SECONDS)

# The help window and the about box opened a thousand times each (label soak).
soak: build
	ctest --preset soak

# Coverage of the fuzz seeds and corpora, in build/coverage/.
coverage: deps
	sh scripts/coverage.sh

# The Debian package, built and checked by lintian, in build/deb/.
deb: deps
	sh scripts/deb.sh

clean:
	rm -rf build
