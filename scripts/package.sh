#!/usr/bin/env bash
# Builds the Debian package build/tuvarin_<version>_amd64.deb from the build
# folder the other scripts use (built first if needed) and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
cpack -G DEB >/dev/null
ls -t "$PWD"/tuvarin_*_amd64.deb | head -1
