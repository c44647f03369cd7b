# The two commands a player or maintainer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
CMAKE ?= cmake

.PHONY: play test build deps bench fuzz clean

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

# Every fuzz target at once for FUZZ_SECONDS, each from its seeds in tests/fuzz/corpus/<name>/;
# what they learn stays in build/fuzz/corpus/, logs and crashing inputs in build/fuzz/runs/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = scene prefab anim_clip anim_controller sound_definition input_script xml_document \
               prefs_store image_decode arabic_shaper promotion_lists country_answer language_file

fuzz:
	@scripts/install-deps --fuzz
	@CC=clang CXX=clang++ $(CMAKE) -S . -B build/fuzz -DALLEY_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@$(CMAKE) --build build/fuzz --target fuzz -j $(JOBS)
	@failed=0; pids=; \
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/runs/$$t; \
	  TMPDIR=/dev/shm build/fuzz/tests/fuzz/fuzz_$$t build/fuzz/corpus/$$t tests/fuzz/corpus/$$t \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/runs/$$t/ >build/fuzz/runs/$$t/log 2>&1 & pids="$$pids $$!"; \
	done; \
	set -- $$pids; \
	for t in $(FUZZ_TARGETS); do \
	  if wait $$1; then r=ok; else r=FAILED; failed=1; fi; shift; \
	  echo "fuzz_$$t: $$r, $$(grep -E '^#[0-9]+' build/fuzz/runs/$$t/log | tail -1 | cut -c1-90)"; \
	done; \
	if [ $$failed -ne 0 ]; then echo "fuzz: see build/fuzz/runs/<target>/log and its crash-* input"; exit 1; fi

clean:
	rm -rf build
