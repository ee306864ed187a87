#!/usr/bin/env bash
# Builds Keldrin with the sanitizers and runs every test, then fuzzes the
# file readers briefly. Installs what is missing on a fresh Debian machine first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh test

cmake --preset test
cmake --build --preset test
# As many tests at a time as the machine has cores (the preset's 8 where
# ctest is run by hand).
ctest --preset test --parallel "$(nproc)"

# The file readers under libFuzzer, a few seconds each.
bash scripts/fuzz.sh 5
