# The two commands of the README. Each one installs what is missing, configures and builds.
BUILD_DIR      ?= build/release
TEST_BUILD_DIR ?= build/test
FUZZ_BUILD_DIR ?= build/fuzz
FUZZ_SECONDS   ?= 60
FUZZ_SEED      ?= 0
JOBS           ?= $(shell nproc)
ARGS           ?=

.PHONY: run test fuzz deps

deps:
	@./scripts/install-deps

# The game, its tools and the content generated at build time (sounds, sprite atlases): the
# default target. ARGS go to the game, for instance `make run ARGS="--seconds 5"`.
run: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURIO_TESTS=OFF -DCURIO_BENCH=OFF >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)
	@./scripts/run-game $(BUILD_DIR)/app/curio-vault $(ARGS)

test: deps
	@cmake -S . -B $(TEST_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCURIO_SANITIZE=ON -DCURIO_BENCH=OFF >/dev/null
	@cmake --build $(TEST_BUILD_DIR) -j $(JOBS)
	@cd $(TEST_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Every fuzz target (fuzz/) built with clang's libFuzzer, ASan and UBSan, each run for FUZZ_SECONDS;
# FUZZ_SEED fixes the mutations (0: a new seed each run).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCURIO_FUZZ=ON -DCURIO_TESTS=OFF -DCURIO_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_all
	@./scripts/run-fuzz $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_SEED)
