# Meowtown: the two commands are `make play` and `make test`.
#
# make play builds the game alone in its own folder, with only what playing needs installed and
# warnings left as warnings. Everything else builds in $(BUILD) with the tests and benchmarks,
# warnings as errors. STRICT=ON (CI) makes every quietly skipped part or test an error.
BUILD       ?= build
PLAY_BUILD  ?= build-play
ASAN_BUILD  ?= build-asan
JOBS        ?= $(shell nproc)
STRICT      ?= OFF
CMAKE_FLAGS ?=

DEV_FLAGS = -DMEOWTOWN_TESTS=ON -DMEOWTOWN_WERROR=ON -DMEOWTOWN_STRICT=$(STRICT)
STRICT_ARG = $(if $(filter ON on 1 TRUE true YES yes,$(STRICT)),--strict)

.PHONY: deps game play build test test-asan bench bench-brief format format-check content clean balance memory

deps:
	@./scripts/deps.sh play test

# --- playing ------------------------------------------------------------------------------
game:
	@./scripts/deps.sh play
	@cmake -S . -B $(PLAY_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWTOWN_TESTS=OFF \
	  -DMEOWTOWN_BENCH=OFF -DMEOWTOWN_WERROR=OFF -DMEOWTOWN_STRICT=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(PLAY_BUILD) --target meowtown -j $(JOBS)

play: game
	./$(PLAY_BUILD)/meowtown

# --- developing and testing ---------------------------------------------------------------
build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWTOWN_BENCH=ON $(DEV_FLAGS) \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@./scripts/test.sh $(STRICT_ARG) $(BUILD) $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMEOWTOWN_SANITIZE=ON -DMEOWTOWN_BENCH=OFF \
	  $(DEV_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ./scripts/test.sh $(STRICT_ARG) $(ASAN_BUILD) $(JOBS)

bench: build
	@./scripts/bench.sh $(BUILD)

# Every benchmark once, briefly: that each still builds and runs, not how fast.
bench-brief: build
	@./scripts/bench.sh --brief $(BUILD)

format:
	@./scripts/deps.sh format
	@./scripts/format.sh

format-check:
	@./scripts/deps.sh format
	@./scripts/format.sh --check

# --- content ------------------------------------------------------------------------------
content:
	@./scripts/deps.sh content
	/usr/bin/python3 tools/content/build.py

# Peak resident memory of a tour from the title through every map and back, headless and in a
# window under Xvfb.
memory: build
	@./tools/perf/memory.sh $(BUILD)

# The balance figures of docs/balance.md (the simulator on every map; the charts need matplotlib).
balance: build
	@./scripts/deps.sh sim
	@./tools/sim/balance.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(PLAY_BUILD) $(ASAN_BUILD)
