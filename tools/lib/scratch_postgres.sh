# Sourced by the test scripts: scratch_postgres_start makes a throw-away PostgreSQL cluster in a
# temporary folder (as the postgres user when run as root, since the server refuses root), reached
# only through a socket in that folder, with durability off since nothing in it is kept, and
# exports its URL as QUORVEL_TEST_POSTGRES; scratch_postgres_stop stops it and removes the folder.
scratch_postgres_start() {
  local bin
  bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "scratch_postgres: no PostgreSQL server installed" >&2
    return 1
  fi
  SCRATCH_PG_DIR="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-pg-XXXXXX")"
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres "$SCRATCH_PG_DIR"
    run=(runuser -u postgres --)
  fi
  SCRATCH_PG_RUN=("${run[@]}")
  SCRATCH_PG_BIN="$bin"
  "${run[@]}" "$bin/initdb" -D "$SCRATCH_PG_DIR/data" -U postgres -A trust --no-sync \
    >"$SCRATCH_PG_DIR/initdb.log" 2>&1 || { cat "$SCRATCH_PG_DIR/initdb.log" >&2; return 1; }
  "${run[@]}" "$bin/pg_ctl" -D "$SCRATCH_PG_DIR/data" -l "$SCRATCH_PG_DIR/server.log" -w \
    -o "-c listen_addresses='' -c unix_socket_directories='$SCRATCH_PG_DIR' -c port=5432 \
        -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
    start >/dev/null || { cat "$SCRATCH_PG_DIR/server.log" >&2; return 1; }
  "${run[@]}" "$bin/createdb" -h "$SCRATCH_PG_DIR" -U postgres quorvel_test
  export QUORVEL_TEST_POSTGRES="postgresql:///quorvel_test?host=$SCRATCH_PG_DIR&user=postgres"
}

scratch_postgres_stop() {
  [ -n "${SCRATCH_PG_DIR:-}" ] || return 0
  "${SCRATCH_PG_RUN[@]}" "$SCRATCH_PG_BIN/pg_ctl" -D "$SCRATCH_PG_DIR/data" -m immediate -w stop \
    >/dev/null 2>&1 || true
  rm -rf "$SCRATCH_PG_DIR"
  SCRATCH_PG_DIR=""
  unset QUORVEL_TEST_POSTGRES
}
