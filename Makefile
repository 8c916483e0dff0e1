# The two commands a newcomer needs: `make play` and `make test`.
# Everything else here is a convenience over CMake and CTest.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
CMAKE_FLAGS ?=

.PHONY: all deps build test test-normal test-asan play story bench fuzz fuzz-deps install deb clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j 4

$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTL_SANITIZE=ON $(CMAKE_FLAGS)

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j 4

# Every test, in a normal build and in an address+undefined sanitizer build.
test: test-normal test-asan

# The game: in a window when a display is there, else in the terminal. PLAY_ARGS adds options of
# taleloom, e.g. make play PLAY_ARGS='--ui terminal'. The game's service (taleloom-server) is
# started in the background first unless one answers already (scripts/play-server).
PLAY_ARGS ?=
play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target taleloom taleloom-server
	@scripts/play-server $(BUILD)
	$(BUILD)/taleloom $(PLAY_ARGS)

# The guided first world told in plain text, as content authors playtest it (taleloom story):
# numbered choices are read from the keyboard. STORY_ARGS adds options, e.g. STORY_ARGS='--seed 7'.
STORY_ARGS ?=
story: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target taleloom
	$(BUILD)/taleloom story --world 1000 $(STORY_ARGS)

# Installs the game, tablec and taleloom-server below PREFIX (bin/, share/taleloom/, ...).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian packages taleloom_VERSION_ARCH.deb and taleloom-server_VERSION_ARCH.deb in $(BUILD)/.
deb: build
	cd $(BUILD) && cpack -G DEB

$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD)
	@for b in $(BENCH_BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# Fuzzing the parsers of outside input (fuzz/): the libFuzzer targets, built with clang and the
# address and undefined-behaviour sanitizers in $(FUZZ_BUILD)/, run side by side for FUZZ_SECONDS
# seconds each. New inputs collect in $(FUZZ_BUILD)/fuzz/corpus/TARGET/, findings in
# $(FUZZ_BUILD)/fuzz/findings/TARGET/, logs in $(FUZZ_BUILD)/fuzz/logs/. FUZZ_TARGETS picks
# targets, FUZZ_ARGS adds libFuzzer options (e.g. FUZZ_ARGS=-fork=4). The fuzz build does not
# treat warnings as errors: the g++ builds hold the code to its warnings, and a warning only clang
# gives must not keep the parsers from being fuzzed.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= tables save config xlsx sheets templates
FUZZ_ARGS ?=

fuzz-deps:
	@scripts/install-deps --fuzz

$(FUZZ_BUILD)/build.ninja: | fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DTL_SANITIZE=ON -DTL_FUZZ=ON -DTL_BENCH=OFF -DTL_WERROR=OFF \
	  $(CMAKE_FLAGS)

fuzz: fuzz-deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target fuzz_all
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) "$(FUZZ_ARGS)" $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
