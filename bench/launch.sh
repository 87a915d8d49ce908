#!/usr/bin/env bash
# The headless launch (`slime --headless --seconds 0.1`, start to exit) against a C++ hello
# program, with hyperfine. The programs take turns in short rounds (5 runs of each after 2
# warm-ups, ROUNDS rounds, default 20), so that a busy machine weighs on all of them alike. Prints,
# for each program, the quickest run and the median of the rounds' medians, and their ratios to
# hello's. Other builds of the game (an older one) may be given to compare with.
#   bench/launch.sh [build-dir] [other-slime-program...]      (default build-dir: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
slime_install_packages "${SLIME_BENCH_PACKAGES[@]}"
build=${1:-build}
shift || true
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target slime bench_hello >/dev/null
commands=()
for p in "$build/slime" "$@"; do commands+=("$p --headless --seconds 0.1"); done
commands+=("$build/bench/bench_hello")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for round in $(seq "${ROUNDS:-20}"); do
  if ! hyperfine -N --warmup 2 -r 5 --export-csv "$tmp/round.csv" "${commands[@]}" >/dev/null 2>"$tmp/hyperfine.err"; then
    cat "$tmp/hyperfine.err" >&2
    exit 1
  fi
  tail -n +2 "$tmp/round.csv" >>"$tmp/all.csv"  # command,mean,stddev,median,user,system,min,max (s)
done
awk -F, -v n="${#commands[@]}" '
  { i = (NR - 1) % n; name[i] = $1; medians[i] = medians[i] " " $4 * 1000
    if (!(i in quickest) || $7 * 1000 < quickest[i]) quickest[i] = $7 * 1000 }
  function median(list,   v, a, b, t, m) {
    m = split(list, v, " ")
    for (a = 2; a <= m; a++) for (b = a; b > 1 && v[b - 1] + 0 > v[b] + 0; b--) { t = v[b]; v[b] = v[b - 1]; v[b - 1] = t }
    return m % 2 ? v[(m + 1) / 2] : (v[m / 2] + v[m / 2 + 1]) / 2
  }
  END {
    hello = n - 1
    for (i = 0; i < n; i++) med[i] = median(medians[i])
    for (i = 0; i < n; i++)
      printf "%-55s quickest %6.2f ms, median %6.2f ms; against hello %.2fx, %.2fx\n", name[i], quickest[i], med[i],
        quickest[i] / quickest[hello], med[i] / med[hello]
  }' "$tmp/all.csv"
