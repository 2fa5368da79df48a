# Meowtown: the two commands are `make play` and `make test`.
#
# make play builds the game alone in its own folder, with only what playing needs installed and
# warnings left as warnings. Everything else builds in $(BUILD) with the tests and benchmarks,
# warnings as errors. STRICT=ON (CI) makes every quietly skipped part or test an error.
BUILD       ?= build
PLAY_BUILD  ?= build-play
ASAN_BUILD  ?= build-asan
TSAN_BUILD  ?= build-tsan
FUZZ_BUILD  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS        ?= $(shell nproc)
STRICT      ?= OFF
CMAKE_FLAGS ?=

DEV_FLAGS = -DMEOWTOWN_TESTS=ON -DMEOWTOWN_WERROR=ON -DMEOWTOWN_STRICT=$(STRICT)
STRICT_ARG = $(if $(filter ON on 1 TRUE true YES yes,$(STRICT)),--strict)

.PHONY: deps game play build test test-asan test-tsan soak fuzz bench bench-brief format format-check content clean balance memory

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

# The thread test under ThreadSanitizer: host threads paying rewards while the loop runs.
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWTOWN_TSAN=ON -DMEOWTOWN_BENCH=OFF \
	  $(DEV_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_threads
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./$(TSAN_BUILD)/tests/threads/test_threads

# The reliability runs at size: 1000 kills of the binary mid-play, then a long soak of random
# play under AddressSanitizer and UndefinedBehaviorSanitizer. `make test` runs both small.
KILL_TRIALS ?= 1000
SOAK_TURNS ?= 20000
soak: build
	MEOWTOWN_KILL_TRIALS=$(KILL_TRIALS) ./$(BUILD)/tests/robust/test_robust --gtest_filter='KillTest.*'
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMEOWTOWN_SANITIZE=ON -DMEOWTOWN_BENCH=OFF \
	  $(DEV_FLAGS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target meowtown test_robust
	ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 MEOWTOWN_SOAK_TURNS=$(SOAK_TURNS) \
		./$(ASAN_BUILD)/tests/robust/test_robust --gtest_filter='SoakTest.*'

# libFuzzer targets with clang and the sanitizers, each run for FUZZ_SECONDS; fails on a finding.
fuzz:
	@./scripts/deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWTOWN_FUZZ=ON \
		-DMEOWTOWN_TESTS=OFF -DMEOWTOWN_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_plist fuzz_atlas fuzz_profile fuzz_script fuzz_png
	@./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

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
	rm -rf $(BUILD) $(PLAY_BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
