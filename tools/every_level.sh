#!/usr/bin/env bash
# Plays every packaged level of both sets to its end, in the release build, all shards side by
# side (the in-process player of tests/game/every_level_test.cpp). A level that cannot be won is
# named on stderr and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target test_game_every_level
exe=build/release/test_game_every_level
log=build/release/every_level
rm -rf "$log" && mkdir -p "$log"
# Shards as "Suite.Test/Name" filters, one per line.
"$exe" --gtest_list_tests | awk '/^[^ ]/ {suite=$1} /^  / {print suite $1}' >"$log/shards"
export QUORVEL_EVERY_LEVEL=all SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
xargs -P "$(nproc)" -I{} sh -c '"$0" --gtest_filter="$1" >"$2/$(echo "$1" | tr / _).log" 2>&1' \
  "$exe" {} "$log" <"$log/shards" || status=$?
grep -h -E "^(standard|alternative) level" "$log"/*.log >&2 || true
if [ "$status" -ne 0 ]; then
  echo "every_level: some levels were not won (logs in $log)" >&2
  exit 1
fi
echo "every_level: all $(wc -l <"$log/shards") shards won every level"
