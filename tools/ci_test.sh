#!/usr/bin/env bash
# Checks that .ci/run fails when a build or test of one of its steps fails, and goes no
# further. Each step runs in a copy of the sources, with the programs it calls (cmake, ctest,
# the emulators...) replaced by stand-ins that log their call and succeed. Then each call in
# turn is made to fail: the script must exit with an error, nothing after that call having run.
# Takes a few seconds.
#
# Usage: tools/ci_test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources as committed, without build folders, as CI has them, with what is not yet
# committed of the tracked files.
mkdir "$work/sources"
git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$work/sources"

# Stand-ins for every program the steps below call. Each logs its call; the one whose number
# is FAIL_AT exits 1.
mkdir "$work/bin"
cat >"$work/bin/stand-in" <<'EOF'
#!/usr/bin/env bash
echo "${0##*/} $*" >>"$CI_TEST_LOG"
[ "$(wc -l <"$CI_TEST_LOG")" != "${FAIL_AT:-0}" ]
EOF
chmod +x "$work/bin/stand-in"
for program in cmake ctest cpack emcmake lintian npm node python3 qemu-i386 wine wineboot wineserver; do
  ln -s stand-in "$work/bin/$program"
done
export PATH="$work/bin:$PATH" CI_TEST_LOG="$work/log" WINEPREFIX="$work/no-wine-prefix"

# count_calls STEP...: how many calls .ci/run makes for these steps when all succeed, in
# count.
count_calls() {
  : >"$CI_TEST_LOG"
  if ! FAIL_AT=0 "$work/sources/.ci/run" "$@" >"$work/output" 2>&1; then
    cat "$work/output"
    echo "FAILED: .ci/run $* fails with every program it calls succeeding"
    exit 1
  fi
  count=$(wc -l <"$CI_TEST_LOG")
}

# fails_at N STEP...: .ci/run of these steps, its call N failing, must fail right there.
fails_at() {
  local at=$1 status=0
  shift
  : >"$CI_TEST_LOG"
  FAIL_AT=$at "$work/sources/.ci/run" "$@" >"$work/output" 2>&1 || status=$?
  if ((status == 0)); then
    cat "$work/output"
    echo "FAILED: .ci/run $* passes though its call $at ($(sed -n "${at}p" "$CI_TEST_LOG")) failed"
    exit 1
  fi
  if (($(wc -l <"$CI_TEST_LOG") != at)); then
    cat "$CI_TEST_LOG"
    echo "FAILED: .ci/run $* goes on after its call $at failed"
    exit 1
  fi
}

# Every step, but: this test; apt, kernel and wine, some of whose calls may fail (asking whether a
# package is installed, setting the kernel's link protection, stopping a wine server where none
# runs); deb, which installs what it
# built; and the steps that are one call of a script in tools/, which builds and runs real
# programs.
steps=$("$work/sources/.ci/run" --list)
for step in $steps; do
  case $step in
    self_test | apt | kernel | wine | deb | cross_check | fuzz | benchmark) continue ;;
  esac
  count_calls "$step"
  if ((count == 0)); then
    echo "FAILED: step $step calls none of the programs replaced here"
    exit 1
  fi
  for ((at = 1; at <= count; at++)); do
    fails_at "$at" "$step"
  done
  echo "step $step: fails as soon as any of its $count calls fails"
done

# Where this CPU runs the i686 build itself, the step takes another path. Asking whether it
# does is no call to count.
if [ "$(uname -m)" = x86_64 ]; then
  mkdir -p "$work/sources/build-i686/tests"
  printf '#!/bin/sh\n' >"$work/sources/build-i686/vfotables"
  chmod +x "$work/sources/build-i686/vfotables"
  ln -s "$work/bin/stand-in" "$work/sources/build-i686/tests/unit_tests"
  count_calls i686
  for ((at = 1; at <= count; at++)); do
    fails_at "$at" i686
  done
  echo "step i686 on an x86-64 CPU: fails as soon as any of its $count calls fails"
fi

# A failed step ends the run: the next one does not start.
count_calls tests
fails_at "$count" tests sanitize
echo "a failed step ends the run"
