#!/usr/bin/env bash
# Builds the program alone and runs it on the example band plan: the tables appear in examples/.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/needs.sh
install_missing cmake make g++
cmake -S . -B build -DBUILD_TESTING=OFF
cmake --build build -j2 --target vfotables
cd examples
../build/vfotables
ls -l "$PWD/min.inc" "$PWD/mid.inc" "$PWD/max.inc"
