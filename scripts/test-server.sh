#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the server tests, in a temporary folder:
#   eval "$(bash scripts/test-server.sh start)"   # prints the export of TUVARIN_TEST_SERVER
#   bash scripts/test-server.sh stop
#   bash scripts/test-server.sh restart           # every connection is cut (the reconnect test)
# The cluster runs as the `postgres` user, listens only on a socket in its
# folder and is removed again by `stop`.
set -euo pipefail
PORT=${TUVARIN_TEST_SERVER_PORT:-55432}
STATE=/tmp/tuvarin-test-server-$PORT.dir
PASSWORD=tuvarin-test
BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
as_postgres() {
  if [ "$(id -un)" = postgres ]; then "$@"; elif [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else sudo -u postgres "$@"; fi
}
case "${1:-}" in
start)
  [ -n "$BIN" ] || { echo "PostgreSQL is not installed" >&2; exit 1; }
  if [ -f "$STATE" ] && [ -d "$(cat "$STATE")" ]; then "$0" stop >/dev/null 2>&1 || true; fi
  dir=$(mktemp -d /tmp/tuvarin-pg.XXXXXX)
  chmod 755 "$dir"
  chown postgres "$dir" 2>/dev/null || true
  echo "$PASSWORD" > "$dir/pw"
  chown postgres "$dir/pw" 2>/dev/null || true
  as_postgres "$BIN/initdb" -D "$dir/data" -U postgres --pwfile="$dir/pw" --auth=scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
  as_postgres "$BIN/pg_ctl" -D "$dir/data" -l "$dir/log" -w -o "-p $PORT -k $dir -c listen_addresses=''" start >/dev/null
  echo "$dir" > "$STATE"
  echo "export TUVARIN_TEST_SERVER='host=$dir port=$PORT user=postgres dbname=postgres' TUVARIN_TEST_SERVER_PASSWORD='$PASSWORD'"
  ;;
restart)
  [ -f "$STATE" ] || { echo "no test server on port $PORT" >&2; exit 1; }
  dir=$(cat "$STATE")
  as_postgres "$BIN/pg_ctl" -D "$dir/data" -l "$dir/log" -m fast -w restart -o "-p $PORT -k $dir -c listen_addresses=''" >/dev/null
  ;;
stop)
  [ -f "$STATE" ] || exit 0
  dir=$(cat "$STATE")
  as_postgres "$BIN/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$dir" "$STATE"
  ;;
*)
  echo "usage: $0 start|stop|restart" >&2
  exit 2
  ;;
esac
