# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
CLANG := $(shell command -v clang++-14 2>/dev/null)

.PHONY: play test bench build fuzz clean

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

bench:
	@scripts/setup.sh
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	scripts/bench.sh build/release

fuzz:
	@scripts/setup.sh --test
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target fuzz_all
	fuzz/run.sh build/fuzz/fuzz 60

clean:
	rm -rf build
