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
# (one start of a program for each test costs more than most tests).
cmake --preset test -DKELDRIN_UNITY=ON -DKELDRIN_TEST_SHARDS=4
cmake --build --preset test
step_done "build"
# As many tests at a time as the machine has cores (the preset's 8 where
# ctest is run by hand).
ctest --preset test --parallel "$(nproc)"
step_done "tests"

# The file readers under libFuzzer, a few seconds each.
bash scripts/fuzz.sh 5
