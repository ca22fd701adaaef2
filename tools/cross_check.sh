#!/usr/bin/env bash
# Builds vfotables for 64-bit ARM (statically linked), runs it under qemu-aarch64 on the
# plans of tools/comparison_plans.py (the end-to-end plans, failing plans, plans with unusual
# bytes and a few hundred random plans), and compares every output byte, report, diagnostic
# and exit status with the native build. The report's address is masked: it is a place in
# each build's own code.
#
# Usage: tools/cross_check.sh [NATIVE_BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
native=$(realpath "${1:-build}")/vfotables
cross_dir=build-aarch64

cmake -S . -B "$cross_dir" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
  -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ -DCMAKE_EXE_LINKER_FLAGS=-static \
  -DVFO_TESTS=OFF >/dev/null
cmake --build "$cross_dir" -j2 >/dev/null
cross=$(realpath "$cross_dir/vfotables")
file "$cross" | grep -q "ARM aarch64" || { echo "not an aarch64 binary: $cross"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plans="$work/plans"

tools/comparison_plans.py "$plans" 300

run() {  # run PROGRAM FOLDER: the program's report (address masked), diagnostics, status, files
  local program=$1 folder=$2 status=0
  (cd "$folder" && "${@:3}" "$program" >stdout 2>diagnostics) || status=$?
  sed -E 's/ at [0-9A-F]{8}\./ at ########./' "$folder/stdout" >"$folder/report"
  rm "$folder/stdout"
  echo "$status" >"$folder/status"
}

compared=0
for plan in "$plans"/*.txt; do
  for side in native cross; do
    mkdir -p "$work/$side"
    rm -f "$work/$side"/*
    cp "$plan" "$work/$side/bands.txt"
  done
  run "$native" "$work/native"
  run "$cross" "$work/cross" qemu-aarch64
  if ! diff -r "$work/native" "$work/cross" >/dev/null; then
    echo "MISMATCH on $(basename "$plan"):"
    diff -r "$work/native" "$work/cross" | head -20
    exit 1
  fi
  compared=$((compared + 1))
done
echo "aarch64 under qemu: $compared plans, every byte, report, diagnostic and exit status as native"
