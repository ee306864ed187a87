#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers (clang, fuzz preset) and
# runs each for a few seconds on a fresh corpus grown from its seeds. Fails
# when any target crashes, leaks, hangs or runs out of memory; the input
# that did it is left in build/fuzz/findings/.
#   scripts/fuzz.sh [seconds per target, default 5]
#   scripts/fuzz.sh --build-only    builds the targets and runs none
# The targets run side by side, as many at a time as there are cores
# (FUZZ_JOBS=n for another count).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/step_times.sh
seconds="${1:-5}"
# The engine in unity batches: the targets need nearly all of it.
cmake --preset fuzz -DKELDRIN_UNITY=ON >/dev/null
cmake --build --preset fuzz --target fuzz_targets
step_done "fuzz targets built"
if [[ $seconds == --build-only ]]; then
  exit 0
fi

# Absolute: the targets run in the program folder, as the program does.
build="$(pwd)/build/fuzz"
rm -rf "$build/corpus" "$build/findings"
mkdir -p "$build/findings"
# One target per core at a time: each runs single-threaded for its seconds.
parallel="${FUZZ_JOBS:-$(nproc)}"
run_target() {
  local target="$1" name
  name=$(basename "$target")
  mkdir -p "$build/corpus/$name"
  # New inputs go to the first corpus folder; the seeds are only read.
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$build/findings/$name-" "$build/corpus/$name" "$build/fuzz-seeds/$name" \
      >"$build/findings/$name.log" 2>&1; then
    touch "$build/findings/$name.passed"
  fi
}
targets=()
running=0
for target in "$build"/tests/fuzz/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  targets+=("$target")
  if (( running >= parallel )); then
    wait -n || true
    running=$((running - 1))
  fi
  run_target "$target" &
  running=$((running + 1))
done
wait
step_done "fuzz targets run"
# The report in the targets' order, whichever finished first.
status=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  echo "== $name (${seconds}s)"
  if [[ ! -e "$build/findings/$name.passed" ]]; then
    echo "!! $name failed: see $build/findings/$name.log"
    tail -n 40 "$build/findings/$name.log"
    status=1
  fi
  rm -f "$build/findings/$name.passed"
done
exit $status
