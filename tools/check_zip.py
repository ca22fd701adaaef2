#!/usr/bin/env python3
"""Checks the Windows zip: vfotables.exe with bands.txt and the README in one folder."""
import posixpath
import sys
import zipfile

names = zipfile.ZipFile(sys.argv[1]).namelist()
print("\n".join(names))
folders = {posixpath.dirname(name) for name in names if name.endswith("vfotables.exe")}
if len(folders) != 1:
    sys.exit(f"expected one vfotables.exe, found it in {sorted(folders)}")
(folder,) = folders
for needed in ("bands.txt", "README.md"):
    if posixpath.join(folder, needed) not in names:
        sys.exit(f"{needed} is not beside vfotables.exe")
