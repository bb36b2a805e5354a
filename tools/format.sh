#!/usr/bin/env bash
# Formats the C++ sources with the repository's .clang-format; --check only reports the files that
# differ (and fails), as CI runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'app/*.h' 'app/*.cpp' 'tests/*.h' \
  'tests/*.cpp' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'server/*.h' 'server/*.cpp')
if [[ "${1:-}" == "--check" ]]; then
  report=$(printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 20 clang-format --style=file --dry-run --Werror 2>&1 || true)
  bad=$(grep -o '^[^:]*:[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u || true)
  if [[ -n "$bad" ]]; then
    sed 's/^/not formatted: /' <<<"$bad" >&2
    echo "run tools/format.sh to format them" >&2
    exit 1
  fi
else
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format --style=file -i
fi
