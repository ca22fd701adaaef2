#!/usr/bin/env bash
# Builds the program and every test, and runs them. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/needs.sh
# gputils and gpsim let the tables run on a simulated PIC, vim reads the diagnostics as an
# editor does, acl and e2fsprogs let the tests give a table an access list or inode flags.
install_missing cmake make g++ libgtest-dev python3 gputils gpsim vim acl e2fsprogs
cmake -S . -B build -DBUILD_TESTING=ON "$@"
cmake --build build -j2
ctest --test-dir build -j2 --output-on-failure
