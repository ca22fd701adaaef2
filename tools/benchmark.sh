#!/usr/bin/env bash
# Whole-process speed and memory, each measured side by side with a reference on the same
# machine in one run, since absolute figures move from machine to machine:
#  - a typical plan against a minimal C program that only reads bands.txt and writes three
#    files of 1147 bytes, each flushed to the disk, renamed into place and its folder flushed,
#    as vfotables does (the durable floor), and against the same program writing the files
#    in place without a flush; with a second build given, also against that build;
#  - 256 MiB plans of every shape, the example plan followed by lines of one kind, against
#    `wc -l` on the same file;
#  - peak memory on each of them against `wc -l`'s own peak on the same file.
# Ratios are medians of pairwise ratios of alternating runs, of the time that passed and of
# the processor time used. Then the micro benchmarks. The processor's vector instructions are
# printed first: the line scan runs the widest it has.
# Absolute figures are printed, never judged. The script fails when a ratio of processor time
# is over its limit (`limits` below, looser than the targets in docs/speed.md so that a loaded
# machine meets them too) or when a peak is over `wc -l`'s: a plan read in small pieces, or
# kept whole in memory, fails it. Every figure is measured before it fails.
#
# Usage: tools/benchmark.sh [BUILD_DIR [EARLIER_VFOTABLES]]   (default: build, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
earlier=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run_in FOLDER COMMAND...: the command, run in the folder.
run_in() {
  pushd "$1" >/dev/null
  shift
  "$@"
  popd >/dev/null
}

# The processor and its vector instructions of those a line scan uses or might, so that
# the figures say what they were measured on.
awk -F': *' '/^model name/ && !model { model = $2 }
  /^(flags|Features)/ && !features {
    n = split($2, flag, " ")
    for (i = 1; i <= n; ++i) {
      if (flag[i] ~ /^(sse2|avx2|avx512bw|asimd)$/) features = features " " flag[i]
    }
  }
  END {
    printf "processor: %s; vector instructions:%s\n", model ? model : "unknown",
      features ? features : " none"
  }
' /proc/cpuinfo

cc -O2 -o "$work/minimal" tools/minimal_tables.c
cc -O2 -o "$work/time_ratio" tools/time_ratio.c

# The limits on the processor-time ratios, by what vfotables is measured against.
declare -A limits=(
  [typical]=1.5
  [semicolon]=1.75 [semicolon_crlf]=1.75
  [hash]=3 [empty_in_ten]=3 [empty]=3 [blank]=3 [letter]=3 [long]=3
)
failed=()

# ratio NAME FOLDER COMMAND...: time_ratio run in the folder, held to NAME's limit.
ratio() {
  local name=$1 folder=$2
  shift 2
  if ! (cd "$folder" && "$work/time_ratio" --limit "${limits[$name]}" "$@"); then
    failed+=("$name")
  fi
}

# peak FOLDER COMMAND...: the median of five peaks of the command, in KiB. The peak is mostly
# the program's own code, paged in 64 KiB at a time; a run now and then pages in one piece
# more, so the median is the figure.
peak() {
  local folder=$1 run
  shift
  for run in 1 2 3 4 5; do
    run_in "$folder" /usr/bin/time -o "$work/memory" -f "%M" "$@" >/dev/null
    cat "$work/memory"
  done | sort -n | sed -n 3p
}

shapes=(semicolon semicolon_crlf hash empty_in_ten empty blank letter long)
declare -A about=(
  [semicolon]='";" comment lines of 54 bytes, LF'
  [semicolon_crlf]='the same with CR LF'
  [hash]='"#" comment lines'
  [empty_in_ten]='one empty line in ten'
  [empty]='only empty lines'
  [blank]='lines starting with a blank'
  [letter]='comment lines starting with a letter'
  [long]='one 256 MiB line'
)
mkdir "$work/typical"
cp examples/bands.txt "$work/typical/"
python3 - "$work" examples/bands.txt "${shapes[@]}" <<'PY'
import os, sys
work, example = sys.argv[1], open(sys.argv[2], "rb").read()
size = 256 * 1024 * 1024
comment = b"; comment text of a band plan, fifty-four bytes long.\n"
crlf = lambda text: text.replace(b"\n", b"\r\n")
shapes = {
    "semicolon": (example, [comment]),
    "semicolon_crlf": (crlf(example), [comment[:-2] + b"\r\n"]),
    "hash": (example, [b"#" + comment[1:]]),
    "empty_in_ten": (example, [comment] * 9 + [b"\n"]),
    "empty": (example, [b"\n"]),
    "blank": (example, [b" " + comment[1:]]),
    "letter": (example, [b"Note" + comment[1:]]),
    "long": (example + b";", [b"x" * 65536]),
}
for name in sys.argv[3:]:
    head, lines = shapes[name]
    unit = b"".join(lines)
    os.mkdir(f"{work}/{name}")
    with open(f"{work}/{name}/bands.txt", "wb") as out:
        out.write(head)
        count = (size - len(head)) // len(unit)
        for _ in range(count // 1024):
            out.write(unit * 1024)
        out.write(unit * (count % 1024))
PY

echo "typical plan, vfotables vs minimal C program that flushes, renames and flushes the folder:"
ratio typical "$work/typical" 301 "$build/vfotables" -- "$work/minimal" sync
echo "typical plan, vfotables vs minimal C program writing in place without a flush:"
run_in "$work/typical" "$work/time_ratio" 301 "$build/vfotables" -- "$work/minimal"
if [ -n "$earlier" ]; then
  echo "typical plan, vfotables vs $earlier:"
  run_in "$work/typical" "$work/time_ratio" 301 "$build/vfotables" -- "$earlier"
fi
for shape in "${shapes[@]}"; do
  echo "256 MiB plan of ${about[$shape]}, vfotables vs wc -l:"
  ratio "$shape" "$work/$shape" 21 "$build/vfotables" -- wc -l bands.txt
done
for shape in typical "${shapes[@]}"; do
  ours=$(peak "$work/$shape" "$build/vfotables")
  reference=$(peak "$work/$shape" wc -l bands.txt)
  echo "peak memory on the plan '$shape': $ours KiB, wc -l $reference KiB (medians of 5 runs)"
  if ((ours > reference)); then
    echo "over wc -l's peak on the same file"
    failed+=("$shape memory")
  fi
done
if [ -x "$build/micro_benchmark" ]; then
  "$build/micro_benchmark" --benchmark_min_time=0.2
fi
if ((${#failed[@]})); then
  echo "benchmark failed: ${failed[*]}"
  exit 1
fi
