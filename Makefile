# Meowtown: the two commands are `make play` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build play test test-asan test-tsan soak fuzz bench content clean

deps:
	@./scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/meowtown

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMEOWTOWN_SANITIZE=ON -DMEOWTOWN_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The thread test under ThreadSanitizer: host threads paying rewards while the loop runs.
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWTOWN_TSAN=ON -DMEOWTOWN_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_threads
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ./$(TSAN_BUILD)/tests/threads/test_threads

# The reliability runs at size: 1000 kills of the binary mid-play, then a long soak of random
# play under AddressSanitizer and UndefinedBehaviorSanitizer. `make test` runs both small.
KILL_TRIALS ?= 1000
SOAK_TURNS ?= 20000
soak: build
	MEOWTOWN_KILL_TRIALS=$(KILL_TRIALS) ./$(BUILD)/tests/robust/test_robust --gtest_filter='KillTest.*'
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMEOWTOWN_SANITIZE=ON -DMEOWTOWN_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target meowtown test_robust
	ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1 MEOWTOWN_SOAK_TURNS=$(SOAK_TURNS) \
		./$(ASAN_BUILD)/tests/robust/test_robust --gtest_filter='SoakTest.*'

# libFuzzer targets with clang and the sanitizers, each run for FUZZ_SECONDS; fails on a finding.
fuzz:
	@./scripts/deps.sh --fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEOWTOWN_FUZZ=ON \
		-DMEOWTOWN_TESTS=OFF -DMEOWTOWN_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_plist fuzz_atlas fuzz_profile fuzz_script
	@./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@./scripts/bench.sh $(BUILD)

content:
	@./scripts/deps.sh --content
	/usr/bin/python3 tools/content/build.py

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
