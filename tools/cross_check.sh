#!/usr/bin/env bash
# Builds vfotables for other machines with the CMake presets, runs each build under its
# emulator (qemu-user, wine) on the end-to-end plans, some failing plans and a thousand
# random plans (tools/random_plans.py), and compares every output byte, the report, the
# diagnostics and the exit status with the native build. Masked: the report's address (a
# place in each build's own code) and the system's own words for a file failure; Windows'
# vfotables.exe reads as vfotables.
#
# Usage: tools/cross_check.sh NATIVE_BUILD_DIR [PRESET...]
#        (presets: aarch64 armhf i686 mingw64, all of them by default)
set -euo pipefail
cd "$(dirname "$0")/.."
native=$(realpath "$1")/vfotables
shift
presets=("$@")
(($#)) || presets=(aarch64 armhf i686 mingw64)
export WINEDEBUG=-all

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plans="$work/plans"
mkdir -p "$plans"

# The reviewed plans, some that fail, and random plans of every kind.
for case in tests/e2e/cases/*/; do
  mkdir "$plans/$(basename "$case")"
  cp "$case/bands.txt" "$plans/$(basename "$case")/"
done
fixed() {
  mkdir "$plans/$1"
  printf "$2" >"$plans/$1/bands.txt"
}
fixed zero_clock 'clock=0\noffset=0\n1000\n'
fixed overflow 'clock=100000\noffset=0\n1e400\n'
fixed overflow_via_double 'clock=1e-300\noffset=0\n1e300\n'
fixed negative_vfo 'clock=100000\noffset=9000\n-\n1000\n'
fixed empty_line 'clock=100000 kHz\noffset=0 kHz\n1000\n\n2000\n'
fixed empty ''
mkdir "$plans/missing"
tools/random_plans.py "$plans" 1000

# run_plan FOLDER PROGRAM...: the program in FOLDER, its output beside the plan, its exit
# status in status.
run_plan() {
  local plan=$1
  shift
  status=0
  pushd "$plan" >/dev/null
  "$@" >stdout 2>stderr || status=$?
  popd >/dev/null
}

# run OUT PROGRAM...: each plan in a folder of its own under OUT, the report and diagnostics
# (address masked, module name normalised) and the exit status beside the files.
run() {
  local out=$1 plan status
  shift
  cp -r "$plans" "$out"
  for plan in "$out"/*/; do
    run_plan "$plan" "$@"
    # The tool never fails without a report. Wine, now and then, ends a run with exit 1 and
    # no output at all: such a run is the emulator's, and gets one more try, said aloud.
    if ((status)) && [ ! -s "$plan/stdout" ]; then
      echo "$(basename "$plan"): exit $status without a report; running it again" \
        "(its standard error: $(head -c 200 "$plan/stderr"))"
      rm -r "$plan"
      cp -r "$plans/$(basename "$plan")" "$plan"
      run_plan "$plan" "$@"
    fi
    sed -E -i 's/ at [0-9A-F]{8}\./ at ########./; s/vfotables\.exe/vfotables/g' \
      "$plan/stdout" "$plan/stderr"
    # A file failure's diagnostic ("mid.inc: error: ...") gives the system's own words for
    # it, which differ between systems.
    if grep -q EInOutError "$plan/stdout"; then
      sed -E -i 's/^([^:]+: error: ).*/\1(the system'"'"'s words)/' "$plan/stderr"
    fi
    echo "$status" >"$plan/status"
  done
}

start=$SECONDS
run "$work/native" "$native"
echo "native: $(ls "$plans" | wc -l) plans in $((SECONDS - start))s"

for preset in "${presets[@]}"; do
  start=$SECONDS
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j2 --target vfotables >/dev/null
  build=$(realpath "build-$preset")
  program=$build/vfotables
  [ -e "$program" ] || program+=.exe
  case $preset in  # as the toolchain files in cmake/ name them
    aarch64) emulator=(qemu-aarch64) ;;
    armhf) emulator=(qemu-arm) ;;
    i686) emulator=(qemu-i386) ;;
    mingw64) emulator=(wine) ;;
  esac
  # A wine server that quits between two runs can drop the next one's connection (exit 1,
  # "recvmsg: Connection reset by peer"): one kept for the check, unless one already runs.
  if [ "$preset" = mingw64 ]; then
    wineserver -p 600 2>/dev/null || true
  fi
  built=$((SECONDS - start))
  file "$program" | sed "s|$build/||"
  run "$work/$preset" "${emulator[@]}" "$program"
  if ! diff -r "$work/native" "$work/$preset" >"$work/diff"; then
    echo "MISMATCH between the native build and $preset:"
    head -40 "$work/diff"
    exit 1
  fi
  echo "$preset: $(ls "$plans" | wc -l) plans, every byte, report, diagnostic and exit status" \
    "as native (built in ${built}s, run in $((SECONDS - start - built))s)"
done
