#!/usr/bin/env bash
# Builds everything with the sanitizers on and runs every test (unit, integration, e2e).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"  # the preset holds this machine's count; other machines use theirs
