#!/usr/bin/env python3
"""Checks the Windows zip holds what a Windows user opens, in one folder: vfotables.exe; the
example bands.txt beside it, so that a double-click makes its tables; README.txt with the
Windows part first; LICENSE.txt and NEWS.txt; every text file with Windows line ends, as
Notepad and the editors of Windows users expect.

Usage: tools/check_zip.py ZIP"""
import posixpath
import sys
import zipfile

TEXTS = ("bands.txt", "README.txt", "LICENSE.txt", "NEWS.txt")


def faults(archive):
    names = archive.namelist()
    folders = {posixpath.dirname(name) for name in names if name.endswith("vfotables.exe")}
    if len(folders) != 1:
        return [f"expected one vfotables.exe, found it in {sorted(folders)}"]
    (folder,) = folders
    found = []
    texts = {}
    for name in TEXTS:
        path = posixpath.join(folder, name)
        if path not in names:
            found.append(f"{name} is not beside vfotables.exe")
            continue
        texts[name] = archive.read(path)
        if texts[name].count(b"\n") != texts[name].count(b"\r\n") or b"\n" not in texts[name]:
            found.append(f"{name}: not every line ends in CR LF")
    readme = texts.get("README.txt", b"")
    if any(byte > 127 for byte in readme) and not readme.startswith(b"\xef\xbb\xbf"):
        found.append("README.txt: UTF-8 without the byte order mark older Notepads need")
    readme = readme.decode("utf-8-sig", "replace").split("\r\n\r\n")
    if len(readme) < 2 or not readme[1].startswith("**Windows.**"):
        found.append("README.txt: the Windows part is not right after the title")
    licence = texts.get("LICENSE.txt", b"")
    if b"MIT License" not in licence or b"Copyright (c) 2026 the vfotables authors" not in licence:
        found.append("LICENSE.txt: not the MIT licence of the vfotables authors")
    if b"clock=" not in texts.get("bands.txt", b""):
        found.append("bands.txt: not a band plan")
    return found


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    print("\n".join(archive.namelist()))
    found = faults(archive)
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
