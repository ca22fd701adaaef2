#!/usr/bin/env python3
"""Assembles the generated tables into a PIC16 program with gpasm, reading them by the
firmware routine the README and the man page print, runs it in gpsim, and checks that the
simulated PIC reads every tuning-word byte that exact arithmetic expects.

Usage: pic_test.py VFOTABLES. Exits 77 (skipped) when gpasm or gpsim is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from fractions import Fraction

CLOCK = 125000
OFFSET = 9000
# (sign mode, frequencies of a band): 8 bands of 3 points, with decimals and both signs.
BANDS = [
    ("+", ["1810", "1905.125", "2000"]),
    ("+", ["3500", "3650.5", "3800"]),
    ("+", ["7000", "7100", "7200"]),
    ("+", ["10100", "10125", "10150"]),
    ("-", ["14000", "14175", "14350"]),
    ("-", ["18068", "18118", "18168"]),
    ("-", ["21000", "21225.75", "21450"]),
    ("-", ["28000", "28850", "29700"]),
]
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "docs"))
import documents  # noqa: E402  (found through the path above)


def plan_text():
    lines = [f"clock={CLOCK} kHz", f"offset={OFFSET} kHz"]
    for number, (sign, points) in enumerate(BANDS, 1):
        lines.append(sign)
        lines.extend(f"{number} band={point}" for point in points)
    return "\n".join(lines) + "\n"


def expected_bytes(point):
    """The 32 bytes of one table: each band's word, least significant byte first."""
    result = []
    for sign, points in BANDS:
        vfo = Fraction(points[point]) + (OFFSET if sign == "+" else -OFFSET)
        word = round(vfo * 2**32 / CLOCK)  # Fraction rounds ties to even
        result.extend(word.to_bytes(4, "little"))
    return result


def memory(dump):
    """Register file contents from gpsim's dump, by address."""
    cells = {}
    for line in dump.splitlines():
        match = re.match(r"^([0-9a-f]{4}):\s+((?:[0-9a-f-]{2} ){16})", line)
        if match:
            base = int(match.group(1), 16)
            for i, cell in enumerate(match.group(2).split()):
                if cell != "--":
                    cells[base + i] = int(cell, 16)
    return cells


# Program variants: (name, part, gpasm arguments, where the tables lie, what the routine does
# after the call, what must happen). After the call: "as printed" (PCLATH restored by the
# documents' pagesel), "clrf" (the other restore they name) or "nothing" (the line left out).
# What must happen: "reads", every byte read right; "guard", gpasm stops on the page guard;
# "misreads", the program runs but reads wrong bytes, which shows the check around it is real.
VARIANTS = [
    ("tables at 0x100", "p16f628a", [], ".", "as printed", "reads"),
    ("tables at the last place that fits", "p16f628a", ["-D", "TABLES=0x1DF"], ".", "as printed",
     "reads"),
    ("a table across a page", "p16f628a", ["-D", "TABLES=0x1E0"], ".", "as printed", "guard"),
    ("page 1 of an 8K part, PCLATH restored", "p16f876a", ["-D", "TABLES=0x900"], ".",
     "as printed", "reads"),
    ("page 1 of an 8K part, PCLATH cleared", "p16f876a", ["-D", "TABLES=0x900"], ".", "clrf",
     "reads"),
    ("page 1 of an 8K part, PCLATH left", "p16f876a", ["-D", "TABLES=0x900"], ".", "nothing",
     "misreads"),
    ("enhanced mid-range", "p16f1825", [], ".", "as printed", "reads"),
    ("relocatable, linked by gplink", "p16f628a", ["-c", "-D", "RELOCATABLE"], ".", "as printed",
     "reads"),
    ("tables in another folder, -I", "p16f628a", ["-I", "tables"], "tables", "as printed",
     "reads"),
]


def routine_files(routine, after_call):
    """The printed routine as the program's include files, by name: its call as the macro
    read_entry, and each table with its jump and guard."""
    gap = [line.strip() for line in routine].index("...")
    call = [line.replace("min_table", "table") for line in routine[:gap]]
    restore = [i for i, line in enumerate(call) if "pagesel" in line]
    if len(restore) != 1:
        raise ValueError(f"the routine has {len(restore)} pagesel lines, not 1:\n" + "\n".join(routine))
    if after_call == "clrf":
        call[restore[0]] = "        clrf    PCLATH"
    elif after_call == "nothing":
        del call[restore[0]]
    files = {"read_entry.inc": "read_entry macro table\n" + "\n".join(call) + "\n        endm\n"}
    table = "\n".join(routine[gap + 1:]).strip("\n") + "\n"
    for name in ("min", "mid", "max"):
        files[f"{name}_table.inc"] = table.replace("min", name)
    return files


def run_variant(folder, part, arguments):
    """Assembles and simulates one variant; returns (gpasm failed, gpasm output, bytes read)."""
    assembled = subprocess.run(["gpasm", "-p", part] + arguments + ["read_tables.asm"],
                               cwd=folder, capture_output=True, text=True)
    output = assembled.stdout + assembled.stderr
    if assembled.returncode != 0:
        return True, output, None
    if "-c" in arguments:  # an object file: gplink picks the part's own linker script
        linked = subprocess.run(["gplink", "-o", "read_tables.hex", "read_tables.o"],
                                cwd=folder, capture_output=True, text=True)
        if linked.returncode != 0:
            return True, output + linked.stdout + linked.stderr, None
    # A cycle limit ends a program that went astray instead of reaching done.
    with open(os.path.join(folder, "script.stc"), "w") as script:
        script.write("break e done\nbreak c 200000\nrun\ndump\nquit\n")
    simulated = subprocess.run(
        ["gpsim", "-i", "-p", part, "-s", "read_tables.cod", "-c", "script.stc"],
        cwd=folder, capture_output=True, text=True, timeout=120)
    cells = memory(simulated.stdout)
    read = [[cells.get(base + i) for i in range(32)] for base in (0x20, 0x40, 0xA0)]
    return False, output, read


def check_variant(program, routine, variant):
    """Returns the faults of one variant, as lines of text; none when it behaved."""
    name, part, arguments, tables, after_call, expect = variant
    with tempfile.TemporaryDirectory() as folder:
        for file_name, text in routine_files(routine, after_call).items():
            with open(os.path.join(folder, file_name), "w") as file:
                file.write(text)
        table_folder = os.path.join(folder, tables)
        os.makedirs(table_folder, exist_ok=True)
        with open(os.path.join(table_folder, "bands.txt"), "w") as plan:
            plan.write(plan_text())
        subprocess.run([program], cwd=table_folder, check=True)
        shutil.copy(os.path.join(HERE, "read_tables.asm"), folder)
        failed, output, read = run_variant(folder, part, arguments)
    want = [expected_bytes(point) for point in range(3)]
    if expect == "guard":
        if failed and "table crosses a 256-word page" in output:
            return []
        return [f"{name}: gpasm did not stop on the page guard:\n{output}"]
    if failed or output.strip():
        return [f"{name}: gpasm did not assemble cleanly:\n{output}"]
    if expect == "misreads":
        return [] if read != want else [f"{name}: read every byte right, expected a fault"]
    return [f"{name}: {file}.inc: the PIC read {got}, expected {right}"
            for file, got, right in zip(("min", "mid", "max"), read, want) if got != right]


def main():
    program = os.path.abspath(sys.argv[1])
    if not shutil.which("gpasm") or not shutil.which("gpsim"):
        print("needs gpasm and gpsim, the PIC assembler and simulator (apt-get install gputils gpsim)")
        return 77
    # The man page's routine is run too where it differs from the README's, which the
    # documents' own test forbids.
    routines = {"README.md": documents.readme_routine()}
    if documents.man_routine() != routines["README.md"]:
        routines["vfotables.1"] = documents.man_routine()
    faults = [f"{source}: {fault}" for source, routine in routines.items()
              for variant in VARIANTS for fault in check_variant(program, routine, variant)]
    for fault in faults:
        print(fault)
    print(f"the routine of {' and '.join(routines)}: {len(VARIANTS)} program variants, "
          "96 table bytes each: " + ("fault" if faults else "all as expected"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
