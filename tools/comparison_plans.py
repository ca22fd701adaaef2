#!/usr/bin/env python3
"""Writes the band plans that the comparisons feed to two builds of the same core (a cross
build under an emulator, the page in a browser) beside the native program: the reviewed
end-to-end plans, plans that fail, plans with unusual bytes, and seeded random plans whose
numbers have many digits. Each plan is DIR/<name>.txt.

Usage: tools/comparison_plans.py DIR [RANDOM_COUNT] [SEED]   (defaults 300 and 4)
"""
import pathlib
import random
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

FAILING = {
    "zero_clock": b"clock=0\noffset=0\n1000\n",
    "empty": b"",
    "overflow": b"clock=100000\noffset=0\n1e400\n",
    "overflow_via_double": b"clock=1e-300\noffset=0\n1e300\n",
    "negative_vfo": b"clock=100000\noffset=9000\n-\n1000\n",
    "vfo_at_clock": b"clock=100000\noffset=0\n100000\n",
    "out_of_range_in_mid": b"clock=100000\noffset=0\n1000\n100000\n1000\n",
    "word_beyond_64_bits": b"clock=1e-10\noffset=0\n1000\n",
    "twenty_five_frequencies": b"clock=100000 kHz\noffset=9000 kHz\n+\n" + b"1000\n" * 25,
}

# Line ends, a Ctrl-Z, bytes of other character sets, a NUL and numbers that break the syntax:
# what must reach the core unchanged.
UNUSUAL = {
    "crlf_and_lone_cr": b"clock=125000\r\noffset=9000\r\n+\r\n1810\r\n19\r05\r\n2000\n",
    "ctrl_z_ends_the_plan": b"clock=125000\noffset=0\n1810\n\x1a1905\n2000\n",
    "ctrl_z_inside_a_line": b"clock=125000\noffset=0\n1810\x1a\n1905\n",
    "latin1_and_utf8_comments": "clock=125000 kHz ; r\u00e9f\u00e9rence\noffset=9000\n"
                                "+ \u00fcber 9 MHz\n1810 \u2013 CW\n".encode("utf-8")
                                + b"160m \xe9t\xe9=1905\n2000 \xb0\n",
    "byte_order_mark": b"\xef\xbb\xbfclock=125000\noffset=9000\n+\n1810\n",
    "units_glued_to_numbers": b"clock=125000kHz\noffset=9,000\n+\n40m=7.1kHz\n7100\n7,2\n",
    "nul_and_high_bytes_in_numbers": b"clock=125000\noffset=0\n1=18\x0010\n2=19\xff05\n3=-2000\n",
    "tabs_and_blanks": b"clock=   125000\t; tab\noffset=\t9000\n\t+\n 1810\n1905 \t\n",
}


def random_plans(count, seed):
    rng = random.Random(seed)
    for n in range(count):
        clock = rng.choice(["100000", "125000", "180000.000123", "99999.7", "8589934592",
                            f"{rng.uniform(1e4, 1e9):.{rng.randint(0, 9)}f}"])
        lines = [f"clock={clock}", f"offset={rng.uniform(0, 1e4):.{rng.randint(0, 6)}f} kHz"]
        for k in range(24):
            if rng.random() < 0.2:
                lines.append(rng.choice(["+", "-"]))
            value = rng.uniform(0, float(clock) * 0.9)
            text = rng.choice([f"{value:.{rng.randint(0, 12)}f}",
                               f"{value:.{rng.randint(1, 20)}e}"])
            lines.append(f"{k + 1}={text}")
        yield f"random_{n:03}", ("\n".join(lines) + "\n").encode()


def main():
    folder = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    folder.mkdir(parents=True, exist_ok=True)
    plans = {case.name: (case / "bands.txt").read_bytes()
             for case in sorted((ROOT / "tests/e2e/cases").iterdir())}
    plans.update(FAILING)
    plans.update(UNUSUAL)
    plans.update(random_plans(count, seed))
    for name, plan in plans.items():
        (folder / f"{name}.txt").write_bytes(plan)


if __name__ == "__main__":
    main()
