#!/usr/bin/env python3
"""Installs a build into a scratch folder, as `cmake --install` from source does, and checks
that it holds the program and its documents but none of the files only a Debian package has:
lintian's overrides and the package's own changelog, which mean nothing outside the package
and would be left behind by a later package's removal.

Usage: source_install_test.py CMAKE BUILD_DIR"""
import os
import subprocess
import sys
import tempfile

# The man page is compressed where gzip is found.
EXPECTED = ["bin/vfotables", "share/doc/vfotables/README.md",
            "share/doc/vfotables/examples/bands.txt", "share/man/man1/vfotables.1"]
DEBIAN_ONLY = ["share/lintian", "share/doc/vfotables/changelog.Debian.gz"]


def main():
    cmake, build = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        there = lambda name: os.path.lexists(os.path.join(prefix, name))
        faults = [f"{name}: not installed" for name in EXPECTED
                  if not there(name) and not there(name + ".gz")]
        faults += [f"{name}: installed, though only the Debian package has it"
                   for name in DEBIAN_ONLY if there(name)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
