#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine and starts Tuvarin.
# The first run creates the live database with the default administrator
# (admin / admin) and a small sample school; later runs keep the data.
# Only the programs it starts are built here; the tests and benchmarks are
# built by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { printf '\n==> %s\n' "$*"; }

step "Checking the Debian packages the build needs (installs the missing ones with apt-get)"
bash scripts/install-deps.sh

first=""
[ -f build/CMakeCache.txt ] || first=1
if [ -n "$first" ]; then
  step "Building Tuvarin for the first time: this takes about 7-8 minutes on 2 cores (later builds only redo what changed)"
else
  step "Building Tuvarin (only what changed since the last build)"
fi
bash scripts/build.sh Tuvarin program_dir

PROGRAM_DIR=build/program
if [ ! -f "$PROGRAM_DIR/database/Kolvane.mdb" ]; then
  step "Creating the live database with a small sample school (log in as admin / admin)"
  "$PROGRAM_DIR/tuvarin-initdb" --demo "$PROGRAM_DIR"
else
  step "Using the live database $PROGRAM_DIR/database/Kolvane.mdb"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if [ "${TUVARIN_HEADLESS:-}" != 1 ]; then
    cat >&2 <<'TEXT'

There is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so Tuvarin's window cannot be shown.
Run this script again from a desktop session (or over ssh -X). The program is built and ready:
  build/program/Tuvarin
To start it anyway on an invisible virtual display (for scripted checks), run:
  TUVARIN_HEADLESS=1 bash scripts/run.sh
TEXT
    exit 1
  fi
  step "No display: starting Tuvarin on an invisible virtual display (xvfb-run)"
  exec xvfb-run -a "$PROGRAM_DIR/Tuvarin" "$@"
fi
step "Starting Tuvarin"
exec "$PROGRAM_DIR/Tuvarin" "$@"
