#!/usr/bin/env bash
# Builds Keldrin's release configuration and starts the program from its
# program folder (the folder with its data, where it works). Installs what
# is missing on a fresh Debian machine first, LibreOffice Writer with its
# windows among it (the headless package cannot show a report). Arguments go
# to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh run

cmake --preset release
cmake --build --preset release --target keldrin

cd build/release/program
exec ./keldrin "$@"
