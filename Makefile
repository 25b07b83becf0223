# What users type. Each target installs what is missing, builds, then runs.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
# Any finding fails: errors halt the test, leaks are reported at its exit, and a global's
# initializer that reads another file's global not yet made counts as a finding too.
ASAN_OPTIONS ?= halt_on_error=1:detect_leaks=1:check_initialization_order=1:strict_init_order=1
UBSAN_OPTIONS ?= halt_on_error=1:print_stacktrace=1
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# `make fuzz`: the record loader's fuzzer, built by clang in its own folder, runs this long.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# `make web`: the game for browsers, built by emscripten in its own folder; `make serve` serves it.
WEB_DIR ?= build-web
WEB_PORT ?= 8000
# The developers' builds below treat warnings as errors; a plain cmake build does not.
WERROR ?= ON

.PHONY: all deps configure build play sim test bench test-sanitize fuzz web-configure web serve test-web-node test-web clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIVEIN_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	@$(BUILD_DIR)/app/drivein play $(ARGS)

sim: build
	@$(BUILD_DIR)/app/drivein sim $(ARGS)

# Every test: the native suites, the same suites built for the web under node, and the web
# build played in a real browser.
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-web-node test-web

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer in a
# folder of its own; any finding aborts the test that met it. The software GL driver's shader
# cache and its rasterizer write from threads of their own, which can still be busy when the
# leak check at exit stops the process's threads (and crash the checker), so for this pass the
# cache is off and the driver rasterizes on the calling thread.
test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRIVEIN_SANITIZE=ON \
	  -DDRIVEIN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && ASAN_OPTIONS=$(ASAN_OPTIONS) UBSAN_OPTIONS=$(UBSAN_OPTIONS) \
	  MESA_SHADER_CACHE_DISABLE=true LP_NUM_THREADS=0 ctest --output-on-failure -j $(JOBS)

# New inputs go to a scratch corpus in the fuzz folder; the committed seeds are only read.
# Findings land in $(FUZZ_DIR)/findings; run the fuzzer on one to see its message.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DDRIVEIN_FUZZ=ON -DDRIVEIN_BUILD_TESTS=OFF -DDRIVEIN_BUILD_BENCH=OFF -DDRIVEIN_WERROR=$(WERROR) >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target record_loader_fuzzer
	@mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/findings
	@$(FUZZ_DIR)/fuzz/record_loader_fuzzer -max_total_time=$(FUZZ_SECONDS) -close_fd_mask=2 \
		-dict=fuzz/records.dict -artifact_prefix=$(FUZZ_DIR)/findings/ \
		$(FUZZ_DIR)/corpus fuzz/corpus

web-configure: deps
	@cmake -S . -B $(WEB_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake \
		-DCMAKE_BUILD_TYPE=Release -DDRIVEIN_BUILD_BENCH=OFF -DDRIVEIN_WERROR=$(WERROR) >/dev/null

web: web-configure
	@cmake --build $(WEB_DIR) -j $(JOBS) --target drivein

serve: web
	@echo "serving $(WEB_DIR) on http://localhost:$(WEB_PORT)/"
	@cd $(WEB_DIR) && python3 -m http.server $(WEB_PORT)

# The unit suites under node, one run of each suite's module; what node cannot run (child
# processes, death tests, GL) is left out where tests/CMakeLists.txt says why.
test-web-node: web-configure
	@cmake --build $(WEB_DIR) -j $(JOBS)
	@cd $(WEB_DIR) && ctest --output-on-failure -j $(JOBS)

# The web build played in a real browser (Debian's Chromium driven by playwright-core, which
# downloads no browser of its own): a touch drag on the stick, a pick-up, the save on hide, a
# reload. The last picture it saw lands in the web build's folder.
test-web: web
	@node tests/web/browser-test.mjs $(WEB_DIR) $(WEB_DIR)/browser-test.png

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(WEB_DIR)
