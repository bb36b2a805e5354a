#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ (fuzz preset: clang, ASan, UBSan) and runs each for the
# given number of seconds (default 30), starting from its seed corpus in fuzz/corpus/<name>/.
# New inputs go to build/fuzz/corpus/<name>/; a fault stops that program, saves its input as
# build/fuzz/artifacts/<name>/crash-* (or leak-, timeout-, oom-) and fails the whole run.
#   tools/fuzz.sh [seconds] [name...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
# libFuzzer takes 0 as "no limit", so at least one second.
case "$seconds" in '' | *[!0-9]* | 0) echo "fuzz.sh: seconds must be 1 or more" >&2; exit 2 ;; esac

# Installs clang and its runtime libraries, where libFuzzer's runtime comes from.
tools/bootstrap.sh
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" \
    2>"$probe/log"; then
  cat "$probe/log" >&2
  echo "fuzz.sh: clang++ cannot link a libFuzzer program (is libclang-rt-dev installed?)" >&2
  exit 1
fi

jobs="$(nproc)"
[ "$jobs" -gt 6 ] && jobs=6
cmake --preset fuzz -DQUORVEL_TESTS=OFF >/dev/null
cmake --build build/fuzz --target fuzz -j "$jobs"

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for src in fuzz/*_fuzz.cpp; do names+=("$(basename "$src" .cpp)"); done
fi

failed=()
for name in "${names[@]}"; do
  seeds="fuzz/corpus/$name"
  corpus="build/fuzz/corpus/$name"
  artifacts="build/fuzz/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  echo "== $name: ${seconds}s"
  inputs=("$corpus")
  [ -d "$seeds" ] && inputs+=("$seeds")
  if ! "build/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$artifacts/" "${inputs[@]}" \
      >"build/fuzz/$name.log" 2>&1; then
    tail -n 40 "build/fuzz/$name.log" >&2
    failed+=("$name")
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "build/fuzz/$name.log" || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: faults found by ${failed[*]} (inputs under build/fuzz/artifacts/)" >&2
  exit 1
fi
echo "fuzz.sh: ${#names[@]} targets ran ${seconds}s each without a fault"
