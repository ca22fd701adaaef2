#!/usr/bin/env python3
"""Assembles the generated tables into a PIC16 program with gpasm, runs it in gpsim, and
checks that the simulated PIC reads every tuning-word byte that exact arithmetic expects.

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


def main():
    program = os.path.abspath(sys.argv[1])
    if not shutil.which("gpasm") or not shutil.which("gpsim"):
        print("gpasm or gpsim missing: skipped")
        return 77
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "bands.txt"), "w") as plan:
            plan.write(plan_text())
        subprocess.run([program], cwd=folder, check=True)
        shutil.copy(os.path.join(HERE, "read_tables.asm"), folder)
        assembled = subprocess.run(["gpasm", "read_tables.asm"], cwd=folder,
                                   capture_output=True, text=True)
        output = assembled.stdout + assembled.stderr
        if assembled.returncode != 0 or output.strip():
            print("gpasm did not assemble the tables cleanly:\n" + output)
            return 1
        with open(os.path.join(folder, "script.stc"), "w") as script:
            script.write("break e done\nrun\ndump\nquit\n")
        simulated = subprocess.run(
            ["gpsim", "-i", "-p", "p16f628a", "-s", "read_tables.cod", "-c", "script.stc"],
            cwd=folder, capture_output=True, text=True, timeout=120)
        if "Hit a Breakpoint" not in simulated.stdout:
            print("the program did not reach its end:\n" + simulated.stdout + simulated.stderr)
            return 1
        cells = memory(simulated.stdout)
    failed = False
    for name, point, base in (("min", 0, 0xA0), ("mid", 1, 0xC0), ("max", 2, 0x40)):
        read = [cells.get(base + i) for i in range(32)]
        want = expected_bytes(point)
        if read != want:
            failed = True
            print(f"{name}.inc: the PIC read {read}, expected {want}")
    print("PIC read 96 table bytes: " + ("mismatch" if failed else "all as expected"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
