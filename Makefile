# The two set-up commands: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test deps build bench sanitize fuzz clean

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

clean:
	rm -rf build
