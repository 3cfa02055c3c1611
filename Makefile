# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
CLANG := $(shell command -v clang++-14 2>/dev/null)

.PHONY: play test bench build fuzz clean web web-serve web-test

play:
	@scripts/setup.sh
	cmake --preset release
	cmake --build --preset release --target chipfall -j $(JOBS)
	./build/release/src/chipfall play

build:
	@scripts/setup.sh
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

test:
	@scripts/setup.sh --test
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
ifneq ($(CLANG),)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
endif
	SDL_AUDIODRIVER=dummy ctest --preset dev -j $(JOBS)
	$(MAKE) --no-print-directory web-test

# The browser build: the page into build/web/ (index.html, chipfall.js, .wasm, .data).
web:
	@scripts/setup.sh --web
	JOBS=$(JOBS) scripts/web_build.sh

# Serves build/web/ on 127.0.0.1 (PORT=8023 by default) and prints the address.
web-serve: web
	node web/serve.mjs build/web $(or $(PORT),8023)

# The browser build's tests: the core tests under node, the touch test in headless chromium and
# the determinism test against the desktop program of `make test` (build/dev).
web-test:
	@scripts/setup.sh --web
	JOBS=$(JOBS) DESKTOP=build/dev/src/chipfall scripts/web_build.sh --tests
	ctest --preset web -j $(JOBS)

bench:
	@scripts/setup.sh
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/bench.sh build/release
	@scripts/setup.sh --web
	JOBS=$(JOBS) scripts/web_build.sh
	node web/bench/web_bench.mjs build/web build/web-test

fuzz:
	@scripts/setup.sh --test
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	fuzz/run.sh build/fuzz/fuzz 60

clean:
	rm -rf build
