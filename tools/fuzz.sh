#!/usr/bin/env bash
# Builds the libFuzzer targets in tests/fuzz with clang (address and undefined-behaviour
# sanitizers on). Each target first replays its whole corpus in tests/fuzz/corpus, then
# searches for a bounded time from it. New inputs go to a scratch corpus, so the corpus in the
# repository stays as it is unless `merge` is given: then what a search found that reaches
# code the corpus did not is added to it, to be replayed by every later run.
#
# Usage: tools/fuzz.sh [SECONDS_PER_TARGET [merge]]   (default 60; 0 replays only)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
merge=${2:-}
out=build-fuzz
flags=(-fsanitize=address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS)

# The layers' libraries once, from the same source lists as every other build, instrumented
# for the fuzzer; then each target linked against them, as one group, whatever their order.
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="-O1 ${flags[*]} -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$out" --target vfo_app -j2 >/dev/null

for target in extended parse_number tuning_word fixed_text reader; do
  fuzzer=$out/${target}_fuzz
  corpus=tests/fuzz/corpus/$target
  clang++ -std=c++17 -O1 -g "${flags[@]}" -fsanitize=fuzzer -Isrc -Itests -Itests/fuzz \
    "tests/fuzz/${target}_fuzz.cpp" -Wl,--start-group "$out"/libvfo_*.a -Wl,--end-group -o "$fuzzer"
  echo "== $target: replaying $(ls "$corpus" | wc -l) inputs"
  if ! "$fuzzer" -runs=0 -artifact_prefix="$out/$target-" "$corpus" >"$out/$target.log" 2>&1; then
    tail -40 "$out/$target.log"
    echo "fuzzing $target: an input of its corpus fails"
    exit 1
  fi
  if ((seconds == 0)); then
    continue
  fi
  rm -rf "$out/corpus-$target"
  mkdir -p "$out/corpus-$target"
  echo "== fuzzing $target for ${seconds}s"
  if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/corpus-$target" "$corpus" >"$out/$target.log" 2>&1; then
    tail -40 "$out/$target.log"
    echo "fuzzing $target found a fault"
    exit 1
  fi
  grep -E "^Done|stat::number_of_executed_units|stat::peak_rss_mb" "$out/$target.log"
  if [ "$merge" = merge ]; then
    "$fuzzer" -merge=1 "$corpus" "$out/corpus-$target" >"$out/$target-merge.log" 2>&1
    echo "$target: $(ls "$corpus" | wc -l) inputs in its corpus"
  fi
done
