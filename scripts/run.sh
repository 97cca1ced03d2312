#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts Tuvarin.
# The first run creates the live database with the default administrator
# (admin / admin) and a small sample school; later runs keep the data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
PROGRAM_DIR=build/program
if [ ! -f "$PROGRAM_DIR/database/Kolvane.mdb" ]; then
  "$PROGRAM_DIR/tuvarin-initdb" --demo "$PROGRAM_DIR"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$PROGRAM_DIR/Tuvarin" "$@"
fi
exec "$PROGRAM_DIR/Tuvarin" "$@"
