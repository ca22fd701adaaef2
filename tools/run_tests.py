#!/usr/bin/env python3
"""Runs the tests of a build with ctest and says, briefly, how they went: a line for each
test that failed, with the file that holds its output and the end of it; a line for each skipped test, with
the reason it gave; and a summary. Exits 1 when a test failed.

Usage: tools/run_tests.py BUILD [CTEST ARGUMENT...]

VFO_TESTS_MUST_RUN, a list of test names separated by blanks, names tests that count as
failed when they are skipped: CI sets it for the tests whose tools it installs.
"""
import os
import re
import subprocess
import sys
import time

# How many lines of a failed test's output are shown; the rest is in its log.
TAIL = 15
# A test in ctest's list of those that failed or did not run: "  83 - Name (Skipped)".
LISTED = re.compile(r"^\s*\d+ - (.+) \(([^()]+)\)$")


def outputs(log):
    """Each test's output, by name, from ctest's log of the last run."""
    found = {}
    for section in re.split(r"^(?=\d+/\d+ Testing: )", log, flags=re.MULTILINE):
        name = re.search(r"^\d+/\d+ Testing: (.+)$", section, re.MULTILINE)
        output = re.search(r"^Output:\n-{58}\n(.*?)<end of output>$", section,
                           re.MULTILINE | re.DOTALL)
        if name and output:
            found[name.group(1)] = output.group(1)
    return found


def skip_reason(output):
    """What a skipped test said about why: GoogleTest's message after "Skipped", or the
    last line a script wrote."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for i, line in enumerate(lines[:-1]):
        if line.endswith(": Skipped") and not lines[i + 1].startswith("["):
            return lines[i + 1]
    return lines[-1] if lines else "no reason given"


def file_name(test):
    return re.sub(r"[^A-Za-z0-9_.-]+", "_", test) + ".log"


def main():
    build, ctest_arguments = sys.argv[1], sys.argv[2:]
    must_run = set(os.environ.get("VFO_TESTS_MUST_RUN", "").split())
    print("running the tests...", flush=True)
    started = time.monotonic()
    run = subprocess.run(["ctest", *ctest_arguments], cwd=build, capture_output=True, text=True)
    seconds = time.monotonic() - started
    with open(os.path.join(build, "Testing", "ctest-output.txt"), "w") as file:
        file.write(run.stdout + run.stderr)
    total = re.search(r"tests failed out of (\d+)", run.stdout)
    if not total:
        print(run.stdout + run.stderr, end="")
        print(f"ctest ran no tests (exit status {run.returncode})")
        return 1
    failed, skipped = [], []
    for line in run.stdout.splitlines():
        listed = LISTED.match(line)
        if listed:
            name, how = listed.groups()
            (skipped if how in ("Skipped", "Disabled", "Not Run") else failed).append((name, how))
    log_path = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    with open(log_path, encoding="utf-8", errors="replace") as file:
        output = outputs(file.read())
    logs = os.path.join(build, "Testing", "logs")
    os.makedirs(logs, exist_ok=True)
    for name, how in failed:
        path = os.path.join(logs, file_name(name))
        with open(path, "w") as file:
            file.write(output.get(name, f"no output in {log_path}\n"))
        print(f"FAILED  {name} ({how.lower()}): {os.path.relpath(path)}, ending:")
        for line in output.get(name, "").splitlines()[-TAIL:]:
            print(f"    {line}")
    for name, _ in list(skipped):
        reason = skip_reason(output.get(name, ""))
        if name in must_run:
            skipped.remove((name, _))
            failed.append((name, "skipped"))
            print(f"FAILED  {name}: skipped, though it must run here: {reason}")
        else:
            print(f"skipped {name}: {reason}")
    passed = int(total.group(1)) - len(failed) - len(skipped)
    print(f"{total.group(1)} tests: {passed} passed, {len(failed)} failed, "
          f"{len(skipped)} skipped, in {seconds:.0f} s")
    return 1 if failed or run.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
