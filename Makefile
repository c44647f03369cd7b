# The two commands a player or maintainer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: play test build deps bench clean

deps:
	@scripts/install-deps

# Each command builds only what it uses: the game, the test programs or the benchmarks.
build: deps
	@$(CMAKE) --preset release >/dev/null
	@$(CMAKE) --build --preset release -j $(JOBS) --target alleybrawl

play: build
	@scripts/play

test: deps
	@$(CMAKE) --preset dev >/dev/null
	@$(CMAKE) --build --preset dev -j $(JOBS) --target all_tests
	@cd build/dev && ctest --output-on-failure -j $(JOBS)

bench: deps
	@$(CMAKE) --preset release >/dev/null
	@$(CMAKE) --build --preset release -j $(JOBS) --target all_benches
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

clean:
	rm -rf build
