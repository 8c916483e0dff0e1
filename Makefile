# The two commands a newcomer needs: `make play` and `make test`.
# Everything else here is a convenience over CMake and CTest.

BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
CMAKE_FLAGS ?=

.PHONY: all deps build test test-normal test-asan play story bench clean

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
# taleloom, e.g. make play PLAY_ARGS='--ui terminal'.
PLAY_ARGS ?=
play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target taleloom
	$(BUILD)/taleloom $(PLAY_ARGS)

# The guided first world told in plain text, as content authors playtest it (taleloom story):
# numbered choices are read from the keyboard. STORY_ARGS adds options, e.g. STORY_ARGS='--seed 7'.
STORY_ARGS ?=
story: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target taleloom
	$(BUILD)/taleloom story --world 1000 $(STORY_ARGS)

$(BENCH_BUILD)/build.ninja: | deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

bench: deps $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD)
	@for b in $(BENCH_BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD)
