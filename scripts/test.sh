#!/usr/bin/env bash
# Builds and runs every test headless. Where PostgreSQL is installed and the
# script may act as its user (root or sudo), a throwaway cluster is started
# for the server tests (the *_server entries) and removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${TUVARIN_TEST_SERVER:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 \
   && { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }; then
  eval "$(bash scripts/test-server.sh start)"
  trap "bash '$PWD/scripts/test-server.sh' stop" EXIT
fi
bash scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
