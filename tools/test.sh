#!/usr/bin/env bash
# Checks the formatting, builds everything with the sanitizers on and runs every test (unit,
# integration, e2e; the game server's on SQLite and on a throw-away PostgreSQL cluster), runs the
# same suite in the release build, builds the fuzz programs (clang, fuzz preset) and gives each a
# few seconds over its seeds, and plays every level to its end.
# Compiler warnings fail the run.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
# Paths relative to the checkout, so a fresh clone elsewhere still hits the compiler cache.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
tools/format.sh --check
jobs="$(nproc)"  # the presets hold this machine's count; other machines use theirs
# The game server's tests run on PostgreSQL too, in a throw-away cluster removed at the end.
source tools/lib/scratch_postgres.sh
trap scratch_postgres_stop EXIT
scratch_postgres_start
cmake --preset dev -DQUORVEL_WERROR=ON >/dev/null
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
cmake --preset release -DQUORVEL_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
# A fuzz program that no longer builds, or a seed that crashes one, fails the run too.
cmake --preset fuzz -DQUORVEL_WERROR=ON >/dev/null
cmake --build build/fuzz --target fuzz -j "$jobs"
ctest --test-dir build/fuzz -L fuzz -j "$jobs" --output-on-failure
# Every level of both sets, played to its end in the release build.
tools/every_level.sh
