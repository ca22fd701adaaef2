#!/usr/bin/env bash
# Builds the program and every test, and runs every test this machine can run, as any user:
# a test that needs what is missing is skipped and says why. Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/needs.sh
install_missing cmake make g++ libgtest-dev python3
# As root, what lets the rest of the tests run too: gputils and gpsim run the tables on a
# simulated PIC, vim reads the diagnostics as an editor does, acl and e2fsprogs let the tests
# give a table an access list or inode flags.
if [ "$(id -u)" -eq 0 ]; then
  install_missing gputils gpsim vim acl e2fsprogs
fi
cmake -S . -B build -DBUILD_TESTING=ON "$@"
cmake --build build -j2
python3 tools/run_tests.py build -j2
