#!/usr/bin/env python3
"""Checks the Windows zip holds what a Windows user opens, in one folder: vfotables.exe; the
example bands.txt beside it, so that a double-click makes its tables; README.txt, plain text
with the Windows part first, and every file it names; the list of messages, LICENSE.txt and
NEWS.txt; every text file with Windows line ends, as Notepad and the editors of Windows users
expect.

Usage: tools/check_zip.py ZIP"""
import posixpath
import re
import sys
import zipfile

TEXTS = ("bands.txt", "README.txt", "diagnostics.txt", "file-safety.txt", "LICENSE.txt",
         "NEWS.txt")

# What README.txt sends a reader to: a path, a file of a document's or a program's kind, or
# the manual page.
NAMED = re.compile(r"(?<![\w./-])(?:(?:[\w.-]+/)+[\w.-]*|[\w.-]+\.(?:txt|md|html?|png|pdf|sh|exe|zip|1)\b"
                   r"|man vfotables\b)")
# Names README.txt gives of what is not the zip's: the user's or the program's own.
NOT_THE_ZIPS = {
    "errors.txt": "where a user sends the messages, for an editor",
    "Bands.txt": "a plan named nearly right, which the program points out",
    "bands.txt.txt": "the same, with a hidden second extension",
    "../tables": "a folder of the user's tables, for gpasm",
}
# Markdown's marks, which Notepad shows as they are.
MARKDOWN = re.compile(r"\*\*|`|\]\(|^#+ |^\|.*\|$", re.MULTILINE)


def faults(archive, zip_name):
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
    readme = readme.decode("utf-8-sig", "replace").replace("\r\n", "\n")
    if len(readme.split("\n\n")) < 2 or not readme.split("\n\n")[1].startswith("Windows."):
        found.append("README.txt: the Windows part is not right after the title")
    for name in ("README.txt", "diagnostics.txt", "file-safety.txt", "NEWS.txt"):
        marks = MARKDOWN.findall(texts.get(name, b"").decode("utf-8-sig", "replace"))
        if marks:
            found.append(f"{name}: Markdown, not plain text: {sorted(set(marks))}")
    zip_names = {posixpath.relpath(name, folder) for name in names}
    for named in sorted(set(NAMED.findall(readme))):
        if named not in zip_names and named not in NOT_THE_ZIPS and named != zip_name:
            found.append(f"README.txt names {named}, which the zip does not hold")
    licence = texts.get("LICENSE.txt", b"")
    if b"MIT License" not in licence or b"Copyright (c) 2026 the vfotables authors" not in licence:
        found.append("LICENSE.txt: not the MIT licence of the vfotables authors")
    if b"clock=" not in texts.get("bands.txt", b""):
        found.append("bands.txt: not a band plan")
    return found


def main():
    archive = zipfile.ZipFile(sys.argv[1])
    print("\n".join(archive.namelist()))
    found = faults(archive, posixpath.basename(sys.argv[1]))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
