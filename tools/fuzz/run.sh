#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default 10),
# from its seeds and the corpus that earlier runs left in build-fuzz/corpus/<target>/. A crash, a
# broken property, a hang or a runaway allocation fails the run and leaves the input in
# build-fuzz/crashes/<target>/; copy it into tools/fuzz/regressions/<target>/, where the test
# suite replays it, and mend the fault.
#
#   tools/fuzz/run.sh [SECONDS] [TARGET...]
#
# FUZZ_BUILD=dir builds elsewhere; FUZZ_PARALLEL=1 runs the targets at the same time, one core each;
# FUZZ_FLAGS sets the compiler's optimisation and debug flags (default "-O2 -g"; a short run is
# built sooner with "-O1 -gline-tables-only", and -O0 makes the scene targets too slow to learn).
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
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="${FUZZ_FLAGS:--O2 -g}" -DSLIME_FUZZ=ON \
  -DSLIME_TESTS=OFF -DSLIME_BENCH=OFF -DSLIME_ASSETS=OFF >/dev/null
names=()
for t in "${targets[@]}"; do names+=("fuzz_$t"); done
cmake --build "$build" -j"$jobs" --target "${names[@]}"
built=$(date +%s)

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
fuzz_one() {
  local t=$1 corpus="$build/corpus/$1" crashes="$build/crashes/$1"
  mkdir -p "$corpus" "$crashes"
  # shellcheck disable=SC2086
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" ${seeds[$t]} >"$build/$t.log" 2>&1
}
report() {
  local t=$1 status=$2
  if [ "$status" -ne 0 ]; then
    tail -40 "$build/$t.log" >&2
    echo "fuzz: $t failed; the input is in $build/crashes/$t/" >&2
    failed+=("$t")
  else
    echo "$t: $(grep -E "^Done" "$build/$t.log" | tail -1)"
  fi
}
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]:-}" ] || { echo "fuzz: no target named $t" >&2; exit 2; }
done
failed=()
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  echo "== ${targets[*]}, $seconds s each, at the same time"
  declare -A pids=()
  for t in "${targets[@]}"; do fuzz_one "$t" & pids[$t]=$!; done
  for t in "${targets[@]}"; do status=0; wait "${pids[$t]}" || status=$?; report "$t" "$status"; done
else
  for t in "${targets[@]}"; do
    echo "== $t, $seconds s"
    status=0
    fuzz_one "$t" || status=$?
    report "$t" "$status"
  done
fi
ended=$(date +%s)
echo "fuzz: build $((built - started)) s, runs $((ended - built)) s"
[ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; exit 1; }
