#!/usr/bin/env bash
# Starts the development game server on 127.0.0.1 (default port 8080; --port 0 picks a free one),
# building it first when it is missing. The SQLite file defaults to server.sqlite in the game's
# data folder; --db FILE names another, --db postgres://user@host/db a PostgreSQL database (several
# servers may share one). Other options go to the server as given: --data-dir DIR, --platform FILE.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$root/build/release/server/quorvel-server"
if [ ! -x "$exe" ]; then
  "$root/tools/bootstrap.sh"
  (cd "$root" && cmake --preset release >/dev/null)
  cmake --build "$root/build/release" -j "$(nproc)" --target quorvel-server
fi
exec "$exe" "$@"
