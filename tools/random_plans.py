#!/usr/bin/env python3
"""Writes seeded random band plans, one folder each (DIR/random_NNN/bands.txt), for comparing
builds byte for byte. Each plan mixes what the reader and the arithmetic have to get right:
LF, CR LF and stray CR line ends, comments, sign lines, Ctrl-Z, numbers in every syntax
(exponents, signs, a point at either end, malformed ones), values at rounding ties of the
tuning word, and now and then a plan that fails (a zero clock, a negative VFO, an overflow, a
25th frequency, an empty line).

Usage: tools/random_plans.py DIR [COUNT] [SEED]   (default 300 plans, seed 4)
"""
import os
import random
import sys
from decimal import Decimal, getcontext

getcontext().prec = 80


def number_text(rng, value, odd=False):
    """value as one of the ways a person or a program might write it; when odd, now and then
    malformed."""
    style = 6 if odd and rng.random() < 0.05 else rng.choice([0, 1, 2, 3, 4, 5, 7])
    if style == 0:
        return f"{value:.{rng.randint(0, 12)}f}"
    if style == 1:
        return f"{value:.{rng.randint(1, 20)}e}"
    if style == 2:
        return f"{value:.{rng.randint(1, 17)}E}".replace("E+", "E")
    if style == 3:
        return repr(value)
    if style == 4:
        return "+" + f"{value:.{rng.randint(0, 6)}f}"
    if style == 5:  # no digit before or after the point
        text = f"{value:.{rng.randint(1, 6)}f}"
        return text[1:] if text.startswith("0.") else text.split(".")[0] + "."
    if style == 6:  # malformed: read as its digits run together
        text = f"{value:.{rng.randint(1, 4)}f}"
        return rng.choice([text.replace(".", ","), text + "kHz", text + "e", "1e+"])
    return str(int(value))


def tie_text(clock, rng):
    """A frequency whose exact tuning word ends in .5 (with no offset), written out exactly."""
    word = rng.randrange(1, 2**32 - 1)
    return str((Decimal(word) + Decimal("0.5")) * Decimal(clock) / Decimal(2**32))


def plan(rng):
    clock = rng.choice(["100000", "125000", "180000.000123", "99999.7", "8589934592", "4294967296",
                        f"{rng.uniform(1e4, 1e9):.{rng.randint(0, 9)}f}"])
    clock_value = float(clock)
    odd = rng.random() < 0.25  # a plan with a malformed number or two
    offset = 0.0 if rng.random() < 0.2 else rng.uniform(0, clock_value / 10)
    lines = [f"clock={clock} kHz, reference",
             f"offset={rng.choice(['', '  '])}{number_text(rng, offset)} kHz"]
    mode_add = False
    count = rng.choice([24] * 6 + [rng.randint(0, 23)])
    for _ in range(count):
        if rng.random() < 0.25:
            sign = rng.choice(["+", "-"])
            mode_add = sign == "+"
            lines.append(sign + rng.choice(["", " VFO above", " VFO below"]))
        if rng.random() < 0.15:
            lines.append(rng.choice(["; comment", " starts with a blank", "\tstarts with a tab",
                                     "band 80m", "x\x1a Ctrl-Z inside", "= no number"]))
        low = 0.0 if mode_add else offset
        if offset == 0 and rng.random() < 0.3:
            value_text = tie_text(clock, rng)
        else:
            value_text = number_text(rng, rng.uniform(low, low + clock_value * 0.9 - offset), odd)
        name = rng.choice(["", f"{rng.randint(1, 160)}m low=", "7=", "1=  "])
        line = name + value_text
        if odd and rng.random() < 0.05:
            line += rng.choice([" ; trailing comment", " "])  # number then reads as digits
        lines.append(line)
    fault = rng.random()
    if fault < 0.03:
        lines[0] = "clock=0"
    elif fault < 0.06:
        lines.extend(["-", "-1"])  # a negative VFO
    elif fault < 0.08:
        lines.append("1e400")
    elif fault < 0.10:
        lines.extend(["1000"] * 25)
    elif fault < 0.12:
        lines.insert(rng.randint(2, len(lines)), "")
    ends = rng.choice(["\n", "\r\n", "mixed"])
    text = ""
    for line in lines:
        end = rng.choice(["\n", "\r\n"]) if ends == "mixed" else ends
        if rng.random() < 0.02:
            line = line[: len(line) // 2] + "\r" + line[len(line) // 2:]
        text += line + end
    if rng.random() < 0.1:
        text += "\x1a" + "after the end\n"
    if rng.random() < 0.1:
        text = text.rstrip("\r\n")
    return text.encode("latin-1")


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 4)
    for n in range(count):
        os.makedirs(f"{folder}/random_{n:03}", exist_ok=True)
        with open(f"{folder}/random_{n:03}/bands.txt", "wb") as out:
            out.write(plan(rng))


main()
