#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test (unit, integration, e2e), then
# builds the fuzz programs (clang, fuzz preset) and gives each a few seconds over its seeds.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"  # the preset holds this machine's count; other machines use theirs
# A fuzz program that no longer builds, or a seed that crashes one, fails the run too.
cmake --preset fuzz >/dev/null
cmake --build build/fuzz --target fuzz -j "$(nproc)"
ctest --test-dir build/fuzz -L fuzz -j "$(nproc)" --output-on-failure
# Every level of both sets, played to its end in the release build.
tools/every_level.sh
