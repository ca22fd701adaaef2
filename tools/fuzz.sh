#!/usr/bin/env bash
# Builds the libFuzzer targets in tests/fuzz with clang (address and undefined-behaviour
# sanitizers on) and runs each for a bounded time from its seed corpus. New inputs go to a
# scratch corpus, so the seeds in the repository stay as they are.
#
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=build-fuzz
mkdir -p "$out"
# The line scan of this machine, as CMake picks it.
case $(uname -m) in
  x86_64) scan=sse2 ;;
  aarch64 | arm64) scan=neon ;;
  *) scan=fallback ;;
esac
sources="$(ls src/numeric/*.cpp src/platform/*.cpp src/platform/posix/*.cpp src/bandplan/*.cpp \
  src/tuning/*.cpp src/tables/*.cpp | grep -v 'line_scan_\(sse2\|neon\|fallback\)') \
  src/bandplan/line_scan_$scan.cpp"

for target in extended parse_number tuning_word fixed_text reader; do
  clang++ -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -Isrc -Itests -Itests/fuzz $sources "tests/fuzz/${target}_fuzz.cpp" -o "$out/${target}_fuzz"
  rm -rf "$out/corpus-$target"
  mkdir -p "$out/corpus-$target"
  echo "== fuzzing $target for ${seconds}s"
  "$out/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/corpus-$target" "tests/fuzz/corpus/$target" >"$out/$target.log" 2>&1 ||
    { tail -40 "$out/$target.log"; echo "fuzzing $target found a fault"; exit 1; }
  grep -E "^Done|stat::number_of_executed_units|stat::peak_rss_mb" "$out/$target.log"
done
