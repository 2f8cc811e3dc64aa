# The commands a newcomer uses.  Everything builds with CMake; this file only names the steps.
MAKEFLAGS += --no-print-directory
PREFIX ?= /usr/local
JOBS   ?= $(shell nproc)
BUILD  ?= build
ASAN   ?= build-asan
BENCHB ?= build-bench
FUZZB  ?= build-fuzz
# Seconds each fuzz target runs in make fuzz.
FUZZ_SECONDS ?= 30

CMAKE_CONFIG = cmake -S . -B

.PHONY: all bootstrap build run test test-plain test-asan bench fuzz install package clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@$(CMAKE_CONFIG) $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_BENCH=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

# Starts the IDE in this terminal.
run: build
	@if [ -x $(BUILD)/ide/shell/vorn ]; then exec $(BUILD)/ide/shell/vorn; \
	 else exec $(BUILD)/texor/texor; fi

# Every test, then the same suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build test-plain test-asan

# Each run starts with an empty TMPDIR and HOME and fails when a test leaves anything in
# them (scripts/run-tests).
test-plain:
	@scripts/run-tests $(BUILD) --output-on-failure -j $(JOBS)

test-asan: bootstrap
	@$(CMAKE_CONFIG) $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BENCH=OFF >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    scripts/run-tests $(ASAN) --output-on-failure -j $(JOBS)

# Benchmarks: optimised build, each benchmark program and script in bench/ in turn.
bench: bootstrap
	@$(CMAKE_CONFIG) $(BENCHB) -DCMAKE_BUILD_TYPE=Release -DVORN_TESTS=OFF -DVORN_BENCH=ON >/dev/null
	@cmake --build $(BENCHB) -j $(JOBS)
	@scripts/run-benchmarks $(BENCHB)

# Each libFuzzer target in fuzz/ for FUZZ_SECONDS, with AddressSanitizer and
# UndefinedBehaviorSanitizer; the corpora grow in $(FUZZB)/corpus/, a crash stops the run
# and is left as $(FUZZB)/crash-* (make it a regression test, see the README).
fuzz: bootstrap
	@CC=clang CXX=clang++ $(CMAKE_CONFIG) $(FUZZB) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_FUZZ=ON \
	    -DVORN_TESTS=OFF -DVORN_BENCH=OFF -DVORN_WERROR=OFF >/dev/null
	@cmake --build $(FUZZB) -j $(JOBS) --target fuzzers
	@scripts/run-fuzzers $(FUZZB) $(FUZZ_SECONDS)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package of the same layout (dependencies from dpkg-shlibdeps), in $(BUILD)/.
package: build
	@cd $(BUILD) && cpack -G DEB >/dev/null && ls -1 $(CURDIR)/$(BUILD)/vornkit_*.deb

clean:
	@rm -rf $(BUILD) $(ASAN) $(BENCHB) $(FUZZB)
