#!/usr/bin/env python3
"""Every file of src/ includes only from its own layer and from the layers that its layer's
library declares it uses (the build's layers.txt, one "layer: used..." a line); and the layers
are declared so that each uses only layers declared before it, so the dependencies point one
way.

Usage: layers_test.py SOURCE_DIR LAYERS_TXT
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/', re.MULTILINE)


def main():
    source, layers_file = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    uses = {}
    faults = []
    for line in layers_file.read_text().splitlines():
        if not line.strip():
            continue
        layer, _, used = line.partition(":")
        for other in used.split():
            if other not in uses:
                faults.append(f"layer {layer} uses {other}, which is not declared before it")
        uses[layer] = set(used.split())
    for path in sorted((source / "src").rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        layer = path.relative_to(source / "src").parts[0]
        if layer not in uses:
            faults.append(f"{path.relative_to(source)}: in no layer the build declares")
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if included != layer and included not in uses[layer]:
                faults.append(f"{path.relative_to(source)}: includes from {included}, "
                              f"which layer {layer} does not use")
    for fault in faults:
        print(fault)
    print(f"{len(uses)} layers, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
