#!/usr/bin/env bash
# Whole-process speed and memory, each measured side by side with a floor in one run:
#  - a typical plan against a minimal C program that only reads bands.txt and writes three
#    files of 1147 bytes (target: within 1.25x), and against the same program flushing each
#    file to the disk, as vfotables does before it renames a table into place;
#  - a 256 MiB plan, the example plan followed by comment lines, once with LF and once with
#    CR LF line ends, against `wc -l` on the same file (target: within 1.5x for both);
#  - peak memory on those plans and on the example plan followed by one comment line of
#    256 MiB (target: under 4 MiB each).
# Ratios are medians of pairwise ratios of alternating runs. Then the micro benchmarks.
# Times on a shared machine move too much to fail on; memory does not, and a peak over its
# target fails the script: memory that grows with the plan is a fault.
#
# Usage: tools/benchmark.sh [BUILD_DIR]   (default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_in FOLDER COMMAND...: the command, run in the folder.
run_in() {
  pushd "$1" >/dev/null
  shift
  "$@"
  popd >/dev/null
}

cc -O2 -o "$work/minimal" tools/minimal_tables.c
cc -O2 -o "$work/time_ratio" tools/time_ratio.c

mkdir "$work/typical" "$work/lf" "$work/crlf" "$work/long"
cp examples/bands.txt "$work/typical/"
python3 - "$work" examples/bands.txt <<'PY'
import sys
example = open(sys.argv[2], "rb").read()
size = 256 * 1024 * 1024
def plan(folder, head, line, count):
    with open(f"{sys.argv[1]}/{folder}/bands.txt", "wb") as out:
        out.write(head)
        for _ in range(count // 65536):
            out.write(line * 65536)
        out.write(line * (count % 65536))
head = example
line = b"; a comment line of a band plan, about sixty bytes long....\n"
plan("lf", head, line, (size - len(head)) // len(line))
head, line = head.replace(b"\n", b"\r\n"), line[:-2] + b"\r\n"
plan("crlf", head, line, (size - len(head)) // len(line))
plan("long", example + b";", b"x", size)
PY

echo "typical plan, vfotables vs minimal C program:"
run_in "$work/typical" "$work/time_ratio" 301 "$build/vfotables" -- "$work/minimal"
echo "typical plan, vfotables vs minimal C program that also flushes each file to the disk:"
run_in "$work/typical" "$work/time_ratio" 301 "$build/vfotables" -- "$work/minimal" sync
for ends in lf crlf; do
  echo "256 MiB of comment lines ending in ${ends^^}, vfotables vs wc -l:"
  run_in "$work/$ends" "$work/time_ratio" 21 "$build/vfotables" -- wc -l bands.txt
done
for plan in lf crlf long; do
  run_in "$work/$plan" /usr/bin/time -o "$work/memory" -f "%M" "$build/vfotables"
  peak=$(cat "$work/memory")
  echo "peak memory on the 256 MiB plan '$plan': $peak KiB"
  if ((peak >= 4096)); then
    echo "over the target of 4 MiB"
    exit 1
  fi
done

if [ -x "$build/micro_benchmark" ]; then
  "$build/micro_benchmark" --benchmark_min_time=0.2
fi
