#!/usr/bin/env bash
# A throw-away PostgreSQL 15 for the statistics server's tests and load runs: a new cluster in the
# given empty folder, listening on loopback only (TCP, no Unix socket, whose path a deep folder would
# make too long) at a free port of its own, with a password made for this run. PostgreSQL refuses to
# run as root, so as root it runs as the postgres user.
#   scratch-postgres.sh start FOLDER    prints the address to connect to
#   scratch-postgres.sh restart FOLDER  restarts it in place (fast shutdown, as an operator would)
#   scratch-postgres.sh stop FOLDER     stops it at once and removes the folder
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
action=${1:?start, restart or stop}
folder=${2:?folder}

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$action" in
start)
  [ -x "$bin/initdb" ] || { echo "scratch-postgres: PostgreSQL 15 is not installed" >&2; exit 1; }
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$folder"; fi
  chmod 700 "$folder"
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  password=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
  (umask 077 && printf '%s\n' "$password" >"$folder/password")
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$folder/password"; fi
  as_owner "$bin/initdb" -D "$folder/data" -U stats -A scram-sha-256 --pwfile="$folder/password" -E UTF8 \
    --locale=C.UTF-8 --no-instructions --no-sync >"$folder/initdb.log"
  echo "$port" >"$folder/port"
  as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
    -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories='' -c max_connections=200" \
    start >/dev/null
  echo "postgresql://stats:$password@127.0.0.1:$port/postgres"
  ;;
restart)
  as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 -m fast restart >/dev/null
  ;;
stop)
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$folder"
  ;;
*)
  echo "scratch-postgres: unknown action '$action'" >&2
  exit 2
  ;;
esac
