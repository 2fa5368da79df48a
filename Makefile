# Meowtown: the two commands are `make play` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build play test test-asan bench content clean balance memory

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

bench: build
	@./scripts/bench.sh $(BUILD)

content:
	@./scripts/deps.sh --content
	/usr/bin/python3 tools/content/build.py

# Peak resident memory of a tour from the title through every map and back, headless and in a
# window under Xvfb.
memory: build
	@./tools/perf/memory.sh $(BUILD)

# The balance figures of docs/balance.md (the simulator on every map; the charts need matplotlib).
balance: build
	@./scripts/deps.sh --sim
	@./tools/sim/balance.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
