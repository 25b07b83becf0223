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
# The developers' builds below treat warnings as errors; a plain cmake build does not.
WERROR ?= ON

.PHONY: all deps configure build play sim test bench test-sanitize fuzz clean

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

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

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

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
