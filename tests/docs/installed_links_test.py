#!/usr/bin/env python3
"""Installs a build into a scratch folder and checks that every link and image of the
installed README and documents leads to a file that was installed with them.

Usage: installed_links_test.py CMAKE BUILD_DIR"""
import os
import re
import subprocess
import sys
import tempfile

# A Markdown link or image, or an HTML image: the target, unless it is a web address or an
# anchor in the same page.
LINK = re.compile(r"\]\(([^)\s]+)\)|<img [^>]*src=\"([^\"]+)\"")


def broken_links(folder):
    broken = []
    for top, _, names in os.walk(folder):
        for name in (name for name in names if name.endswith(".md")):
            path = os.path.join(top, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            for match in LINK.finditer(text):
                target = (match.group(1) or match.group(2)).split("#")[0]
                if not target or re.match(r"^[a-z]+:", target):
                    continue
                if not os.path.exists(os.path.join(top, target)):
                    line = text.count("\n", 0, match.start()) + 1
                    broken.append(f"{os.path.relpath(path, folder)}:{line}: {target}")
    return broken


def main():
    cmake, build = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as prefix:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        docs = os.path.join(prefix, "share", "doc", "vfotables")
        if not os.path.isfile(os.path.join(docs, "README.md")):
            print(f"no README.md installed in {docs}")
            return 1
        broken = broken_links(docs)
    for link in broken:
        print(f"installed {link}: not installed")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
