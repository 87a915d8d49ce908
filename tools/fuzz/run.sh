#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default 10),
# from its seeds and the corpus that earlier runs left in build-fuzz/corpus/<target>/. A crash, a
# broken property, a hang or a runaway allocation fails the run and leaves the input in
# build-fuzz/crashes/<target>/; copy it into tools/fuzz/regressions/<target>/, where the test
# suite replays it, and mend the fault.
#
#   tools/fuzz/run.sh [SECONDS] [TARGET...]          (FUZZ_BUILD=dir to build elsewhere)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${FUZZ_BUILD:-build-fuzz}
seconds=${1:-10}
shift || true
jobs=$(nproc 2>/dev/null || echo 2)

# Each target and the folders of real files it starts from.
declare -A seeds=(
  [settings_reader]="tools/fuzz/seeds/settings"
  [input_script_parser]="tests/playthroughs"
  [scene_reader]="assets/scenes tools/fuzz/seeds/scenes"
  [scene_frames]="assets/scenes tools/fuzz/seeds/scenes"
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(settings_reader input_script_parser scene_reader scene_frames)

started=$(date +%s)
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLIME_FUZZ=ON \
  -DSLIME_TESTS=OFF -DSLIME_BENCH=OFF -DSLIME_ASSETS=OFF >/dev/null
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" -j"$jobs" --target "${names[@]}"
built=$(date +%s)

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
failed=()
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]:-}" ] || { echo "fuzz: no target named $t" >&2; exit 2; }
  corpus="$build/corpus/$t" crashes="$build/crashes/$t"
  mkdir -p "$corpus" "$crashes"
  echo "== $t, $seconds s"
  # shellcheck disable=SC2086
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$crashes/" "$corpus" ${seeds[$t]} >"$build/$t.log" 2>&1; then
    tail -40 "$build/$t.log" >&2
    echo "fuzz: $t failed; the input is in $crashes/" >&2
    failed+=("$t")
  else
    grep -E "^Done" "$build/$t.log" | tail -1
  fi
done
ended=$(date +%s)
echo "fuzz: build $((built - started)) s, runs $((ended - built)) s"
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
