#!/usr/bin/env bash
# Builds Keldrin with the sanitizers and runs every test, then fuzzes the
# file readers briefly. Installs what is missing on a fresh Debian machine first.
# Each step ends with its wall time and the processor time of its commands.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/step_times.sh

bash scripts/deps.sh test
step_done "packages"

# From a fresh clone: the engine and the tests compile in unity batches, and
# each test program runs as four ctest tests of a quarter of its tests each
# (one start of a program for each test costs more than most tests). Debug
# information is line tables only: the sanitizers' reports keep their files
# and lines, and the build takes about a fifth less.
cmake --preset test -DKELDRIN_UNITY=ON -DKELDRIN_TEST_SHARDS=4 "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1"
cmake --build --preset test
step_done "build"

# The fuzz targets build while the tests run, at a lower priority: they take
# the cores that the tests leave idle, mostly while the last test programs
# wait for the word processor.
mkdir -p build
fuzz_build_log=build/fuzz-targets-build.log
nice -n 10 bash scripts/fuzz.sh --build-only >"$fuzz_build_log" 2>&1 &
fuzz_build=$!
# As many tests at a time as the machine has cores (the preset's 8 where
# ctest is run by hand).
tests_status=0
ctest --preset test --parallel "$(nproc)" || tests_status=$?
step_done "tests"
fuzz_build_status=0
wait "$fuzz_build" || fuzz_build_status=$?
step_done "fuzz targets built, beside the tests"
if ((fuzz_build_status)); then
  tail -n 60 "$fuzz_build_log"
  echo "!! building the fuzz targets failed: see $fuzz_build_log"
fi
if ((tests_status || fuzz_build_status)); then
  exit 1
fi

# The file readers under libFuzzer, a few seconds each.
bash scripts/fuzz.sh 5
