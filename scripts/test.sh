#!/usr/bin/env bash
# Builds everything (the tests and benchmarks too) and runs every test
# headless. Where PostgreSQL is installed and the script may act as its user
# (root or sudo), a throwaway cluster is started on a free port for the server
# tests (the *_server entries) and removed at the end; another run on the same
# machine gets a server of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${TUVARIN_TEST_SERVER:-}" ] && ls /usr/lib/postgresql/*/bin/initdb >/dev/null 2>&1 \
   && { [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; }; then
  if server=$(bash scripts/test-server.sh start); then
    eval "$server"
    trap "TUVARIN_TEST_SERVER_PORT='$TUVARIN_TEST_SERVER_PORT' bash '$PWD/scripts/test-server.sh' stop" EXIT
  else
    echo "No test server could be started: the server runs of the tests are left out." >&2
  fi
fi
# No server this time: the server entries of an earlier run are dropped.
export TUVARIN_TEST_SERVER="${TUVARIN_TEST_SERVER:-}"
bash scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2
