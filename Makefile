# Thin targets over CMake. Each installs what is missing first, so a fresh Debian
# machine needs nothing but `make run` or `make test`.
BUILD      ?= build
# One sanitizer tree (clang, ASan and UBSan) holds both the tests of `make asan` and the fuzz
# programs of `make fuzz`: its libraries carry libFuzzer's coverage, only the fuzz programs link the
# fuzzer, so the two targets share every library object.
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
WERROR     := $(if $(CI),ON,OFF)
CMAKE_ARGS ?=

.PHONY: deps configure configure-sanitize build run test bench art asan fuzz clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DMJ_WERROR=$(WERROR) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-client $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/*Bench; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done

# Draws the project's pictures into res/ (the output is committed; see tools/art/ArtGroup.h).
art: build
	@$(BUILD)/tools/mjart --res res

# The compilers are named on the command line, not through CC/CXX, so that a tree configured
# earlier with gcc is configured afresh with clang.
configure-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMJ_SANITIZE=ON -DMJ_FUZZ=ON -DMJ_BENCH=OFF \
	  -DMJ_WERROR=$(WERROR) >/dev/null

asan: configure-sanitize
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# Builds only the fuzz programs (and the libraries they link), then runs each for FUZZ_SECONDS
# from its seeds in fuzz/corpus/<name> when it has some; what a run adds goes to a scratch
# folder, its log and a crash's input to $(ASAN_BUILD)/. Any crash, sanitizer report, leak or
# timeout fails the target and prints the report. Leaks are checked once at each program's end:
# a check after every input scans the whole heap, which the game target's table makes slow.
FUZZ_SECONDS ?= 20
fuzz: configure-sanitize
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target fuzzers
	@for f in $(ASAN_BUILD)/fuzz/*Fuzz; do \
	  name=$$(basename "$$f"); log=$(ASAN_BUILD)/$$name.log; scratch=$$(mktemp -d); seeds=""; \
	  [ -d fuzz/corpus/$$name ] && seeds=fuzz/corpus/$$name; \
	  status=0; \
	  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
	    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    "$$f" -max_total_time=$(FUZZ_SECONDS) -timeout=60 -rss_limit_mb=2048 -entropic=0 \
	    -detect_leaks=0 -print_final_stats=1 -artifact_prefix=$(ASAN_BUILD)/$$name- \
	    "$$scratch" $$seeds >"$$log" 2>&1 || status=$$?; \
	  rm -rf "$$scratch"; \
	  echo "fuzz: $$name: $$(grep -a '^stat::' "$$log" | sed 's/stat:://' | tr -s ' \n' ' ')"; \
	  if [ $$status -ne 0 ]; then grep -av '^#[0-9]' "$$log"; echo "fuzz: $$name failed ($$status)"; exit 1; fi; \
	done

# build-fuzz: the separate fuzz tree of earlier versions.
clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
