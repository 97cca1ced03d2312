#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests:
#   eval "$(bash scripts/test-server.sh start)"   # prints the exports of TUVARIN_TEST_SERVER, its password and port
#   bash scripts/test-server.sh stop               # stops the one named by TUVARIN_TEST_SERVER_PORT
#   bash scripts/test-server.sh restart            # the same one: every connection is cut (the reconnect test)
# Without TUVARIN_TEST_SERVER_PORT, start takes the first port from 55432 on
# that no other test server of this machine holds. Each server keeps its
# state in a folder of its own, /tmp/tuvarin-test-server-<port>, which is
# claimed at start: two test runs on one machine never stop each other's
# server. The folder's name stays the same for a port, so a build configured
# against a port's server still reaches it after a restart on that port.
# The cluster runs as the `postgres` user, listens only on a socket in its
# folder and is removed again by `stop`.
set -euo pipefail
PASSWORD=tuvarin-test
FIRST_PORT=55432
LAST_PORT=55531
BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_postgres() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else sudo -u postgres "$@"; fi
}
state_of() { echo "/tmp/tuvarin-test-server-$1"; }
running() { [ -d "$1/data" ] && as_postgres "$BIN/pg_ctl" -D "$1/data" status >/dev/null 2>&1; }
# Claims the state folder of a port (mkdir is atomic); a folder left by a
# server that no longer runs is taken over.
claim() {
  local dir
  dir=$(state_of "$1")
  [ ! -e "$dir.dir" ] || return 1 # a server of this script's earlier form holds the port
  if mkdir "$dir" 2>/dev/null; then return 0; fi
  if [ -f "$dir/claimed" ] && ! running "$dir" && [ "$(( $(date +%s) - $(stat -c %Y "$dir/claimed") ))" -gt 120 ]; then
    rm -rf "$dir" && mkdir "$dir" 2>/dev/null && return 0
  fi
  return 1
}
stop_dir() {
  local dir=$1
  [ -d "$dir" ] || return 0
  if [ -d "$dir/data" ]; then as_postgres "$BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
}
case "${1:-}" in
start)
  [ -n "$BIN" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }
  if [ -n "${TUVARIN_TEST_SERVER_PORT:-}" ]; then
    PORT=$TUVARIN_TEST_SERVER_PORT
    if ! claim "$PORT"; then
      echo "Port $PORT already has a test server ($(state_of "$PORT")); stop it first with:" >&2
      echo "  TUVARIN_TEST_SERVER_PORT=$PORT bash scripts/test-server.sh stop" >&2
      exit 1
    fi
  else
    PORT=""
    for p in $(seq "$FIRST_PORT" "$LAST_PORT"); do
      if claim "$p"; then PORT=$p; break; fi
    done
    [ -n "$PORT" ] || { echo "No free port for a test server between $FIRST_PORT and $LAST_PORT" >&2; exit 1; }
  fi
  dir=$(state_of "$PORT")
  touch "$dir/claimed"
  trap 'stop_dir "$dir"' ERR
  chmod 755 "$dir"
  chown postgres "$dir" 2>/dev/null || true
  echo "$PASSWORD" > "$dir/pw"
  chown postgres "$dir/pw" 2>/dev/null || true
  as_postgres "$BIN/initdb" -D "$dir/data" -U postgres --pwfile="$dir/pw" --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
  as_postgres "$BIN/pg_ctl" -D "$dir/data" -l "$dir/log" -w -o "-p $PORT -k $dir -c listen_addresses=''" start >/dev/null
  echo "export TUVARIN_TEST_SERVER='host=$dir port=$PORT user=postgres dbname=postgres' TUVARIN_TEST_SERVER_PASSWORD='$PASSWORD' TUVARIN_TEST_SERVER_PORT='$PORT'"
  ;;
stop|restart)
  PORT=${TUVARIN_TEST_SERVER_PORT:-}
  if [ -z "$PORT" ] && [[ "${TUVARIN_TEST_SERVER:-}" =~ port=([0-9]+) ]]; then PORT=${BASH_REMATCH[1]}; fi
  [ -n "$PORT" ] || { echo "Which server? Set TUVARIN_TEST_SERVER_PORT (start prints it)." >&2; exit 2; }
  dir=$(state_of "$PORT")
  if [ "$1" = stop ]; then stop_dir "$dir"; exit 0; fi
  running "$dir" || { echo "no test server on port $PORT" >&2; exit 1; }
  as_postgres "$BIN/pg_ctl" -D "$dir/data" -l "$dir/log" -m fast -w restart -o "-p $PORT -k $dir -c listen_addresses=''" >/dev/null
  ;;
*)
  echo "usage: $0 start|stop|restart" >&2
  exit 2
  ;;
esac
