#!/usr/bin/env bash
# Whole-process speed and memory, each measured side by side with a floor in one run:
#  - a typical plan against a minimal C program that only reads bands.txt and writes three
#    files of 1147 bytes;
#  - a 256 MiB plan of comment lines against `wc -l` on the same file;
#  - peak memory on that file.
# Ratios are medians of pairwise ratios of alternating runs. Then the micro benchmarks.
#
# Usage: tools/benchmark.sh [BUILD_DIR]   (default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cc -O2 -o "$work/minimal" tools/minimal_tables.c
cc -O2 -o "$work/time_ratio" tools/time_ratio.c

mkdir "$work/typical" "$work/large"
cp examples/bands.txt "$work/typical/"
python3 - "$work/large/bands.txt" <<'PY'
import sys
head = b"clock=100000 kHz\noffset=9000 kHz\n+\n"
line = b"; a comment line of a band plan, about sixty bytes long....\n"
with open(sys.argv[1], "wb") as plan:
    plan.write(head)
    plan.write(line * ((256 * 1024 * 1024 - len(head)) // len(line)))
PY

echo "typical plan, vfotables vs minimal C program:"
(cd "$work/typical" && "$work/time_ratio" 301 "$build/vfotables" -- "$work/minimal")
echo "256 MiB of comment lines, vfotables vs wc -l:"
(cd "$work/large" && "$work/time_ratio" 21 "$build/vfotables" -- wc -l bands.txt)
echo -n "peak memory on the 256 MiB plan: "
(cd "$work/large" && /usr/bin/time -f "%M KiB" "$build/vfotables" 2>&1)

if [ -x "$build/micro_benchmark" ]; then
  "$build/micro_benchmark" --benchmark_min_time=0.2
fi
