#!/usr/bin/env python3
"""The report the README, docs/diagnostics.md and the man page show for a folder without
bands.txt is the one the program prints there, but for the address, which each says is a
place in the program's code that differs from one build to another.

Usage: report_example_test.py VFOTABLES"""
import os
import re
import subprocess
import sys
import tempfile

import documents

REPORT = re.compile(r"^ *(Exception \w+ in module vfotables at )[0-9A-F]{8}(\.)\n *(.*)$",
                    re.MULTILINE)

KEEPS_ADDRESS = "differs from one build to another"


def masked(first, end, second):
    return f"{first}########{end}\n{second}"


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run([program], cwd=folder, capture_output=True)
    printed = REPORT.search(run.stdout.decode().replace("\r\n", "\n"))
    if run.returncode != 1 or not printed:
        print(f"without bands.txt the program exits {run.returncode}, printing {run.stdout!r}")
        return 1
    faults = []
    for name in ("README.md", "docs/diagnostics.md", "vfotables.1"):
        text = documents.read(name)
        shown = list(REPORT.finditer(text))
        if not shown:
            faults.append(f"{name}: no example report")
        for match in shown:
            if masked(*match.groups()) != masked(*printed.groups()):
                faults.append(f"{name}: shows {match.group(0)!r}, the program prints "
                              f"{printed.group(0)!r}")
            # A reader who finds another address must not think the program wrong.
            if KEEPS_ADDRESS not in " ".join(text[match.end():match.end() + 500].split()):
                faults.append(f"{name}: the example report's address is not said to differ "
                              f"from one build to another")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
