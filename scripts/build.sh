#!/usr/bin/env bash
# Configures and builds into build/; the program directory is build/program.
# With target names as arguments only those are built (and what they need);
# without, everything: the programs, the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build build -j"$(nproc)" --target "$@"
else
  cmake --build build -j"$(nproc)"
fi
