# What users type. Each target installs what is missing, builds, then runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=
# `make fuzz`: the record loader's fuzzer, built by clang in its own folder, runs this long.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build play sim test bench fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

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

# New inputs go to a scratch corpus in the fuzz folder; the committed seeds are only read.
# Findings land in $(FUZZ_DIR)/findings; run the fuzzer on one to see its message.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DDRIVEIN_FUZZ=ON -DDRIVEIN_BUILD_TESTS=OFF -DDRIVEIN_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target record_loader_fuzzer
	@mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/findings
	@$(FUZZ_DIR)/fuzz/record_loader_fuzzer -max_total_time=$(FUZZ_SECONDS) -close_fd_mask=2 \
		-dict=fuzz/records.dict -artifact_prefix=$(FUZZ_DIR)/findings/ \
		$(FUZZ_DIR)/corpus fuzz/corpus

clean:
	@rm -rf $(BUILD_DIR)
