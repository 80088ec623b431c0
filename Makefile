# The front door. Every target installs what it needs first (scripts/setup).
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all setup build test test-clang run bench asan tsan fuzz format docs clean

all: build

setup:
	@scripts/setup

$(BUILD)/CMakeCache.txt: | setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: setup $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite built with clang, in a folder of its own.
test-clang:
	@scripts/setup --clang
	@CXX=clang++ $(MAKE) --no-print-directory test BUILD=build-clang

run: build
	@scripts/run-showcase $(BUILD)

bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# The thread tests (and everything that runs a ticker) under ThreadSanitizer.
tsan: setup
	@cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_TSAN=ON >/dev/null
	@cmake --build build-tsan -j $(JOBS)
	@cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/scripts/tsan.supp" ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

TSAN_TESTS ?= Thread|Ticker|Fade|X11|Xvfb|Caret|ErrorBox|Accessib|atspi|Atspi|portal

FUZZ_SECONDS ?= 600
FUZZ_TARGET ?= *
fuzz:
	@scripts/setup --fuzz
	@CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@for f in build-fuzz/fuzz_$(FUZZ_TARGET); do n=$${f##*/fuzz_}; mkdir -p build-fuzz/corpus-$$n; \
	  echo "== $$n for $(FUZZ_SECONDS) s"; \
	  QV_ACCESSIBILITY=0 $$f -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ build-fuzz/corpus-$$n fuzz/corpus/$$n \
	    $$([ $$n = dfmpaint ] && echo fuzz/corpus/dfm) || exit 1; done

# The API reference from the public headers' comments, into $(BUILD)/docs/html; any Doxygen
# warning fails it.
docs:
	@scripts/setup --docs
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) --target docs

# Lays out every source as .clang-format says.
format:
	@scripts/setup --format
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-clang build-bench build-asan build-tsan build-fuzz
