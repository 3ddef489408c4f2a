# Thin wrapper over CMake. Every target installs missing packages first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
# make test runs each fuzzer this many times on its corpus; make fuzz runs each this long.
FUZZ_RUNS ?= 20000
FUZZ_SECONDS ?= 600

.PHONY: all deps configure build play test test-asan format-check fuzzers test-fuzz fuzz bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

# Builds the game alone: the tests wait for make test.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target boulevard -- --no-print-directory
	@$(BUILD)/boulevard play

test: build
	@scripts/check-format
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Debug -DBOULEVARD_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) -- --no-print-directory
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

format-check: deps
	@scripts/check-format

fuzzers: deps
	@cmake -S . -B $(FUZZ_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 -DBOULEVARD_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers -- --no-print-directory

test-fuzz: fuzzers
	@scripts/run-fuzzers $(FUZZ_BUILD) -runs=$(FUZZ_RUNS)

fuzz: fuzzers
	@scripts/run-fuzzers $(FUZZ_BUILD) -max_total_time=$(FUZZ_SECONDS)

bench: deps
	@cmake -S . -B $(BENCH_BUILD) -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DBOULEVARD_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks -- --no-print-directory
	@for b in $(BENCH_BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
