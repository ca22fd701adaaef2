#!/usr/bin/env python3
"""Seeded generators of band plans for judging the review as a whole.

correct_plans(count, seed) gives plans a builder could have written for any rig the format
can express: every unit, clocks from 20 to 500 MHz, every IF convention, any service from
time signals to VHF, spare bands, bands top down, named and numbered entries, notes in many
comment styles and languages, CR LF, LF and a byte-order mark. Each plan reads as written
(every number is a plain number where the reader looks for one) and every VFO frequency lies
from 0 to below half the clock, so the tool must be silent on it.

mistakes(count, seed) gives such plans with one mistake of the kinds builders make, each with
the lines where the mistake is. A plan keeps the tables it means: those of the plan before
the mistake, which fixing the mistake must give back.

Every plan carries its tables twice: as the tool's documented arithmetic makes them (an
extended-precision step by step, emulated here exactly with fractions) and as exact
arithmetic rounds VFO x 2^32 / clock. The two differ by one on rare frequencies.

Usage: tools/plan_corpus.py DIR [COUNT] [SEED] [--mistakes]   writes DIR/NNNN/bands.txt
"""
import copy
import os
import random
import re
import sys
from fractions import Fraction

# ---------------------------------------------------------------- the tool's arithmetic


def rounded(x, bits):
    """x rounded to `bits` significant bits, to nearest, a tie to even (no exponent limits:
    the plans stay far inside both ranges)."""
    if x == 0:
        return Fraction(0)
    n, d = abs(x.numerator), x.denominator
    shift = bits - 1 - (n.bit_length() - d.bit_length())
    while True:
        top, bottom = (n << shift, d) if shift >= 0 else (n, d << -shift)
        q, r = divmod(top, bottom)
        if q >= 1 << bits:
            shift -= 1
        elif q < 1 << (bits - 1):
            shift += 1
        else:
            break
    if 2 * r > bottom or (2 * r == bottom and q & 1):
        q += 1
    value = Fraction(q, 1 << shift) if shift >= 0 else Fraction(q << -shift)
    return value if x > 0 else -value


def extended(x):
    return rounded(x, 64)


def double(x):
    return rounded(x, 53)


def power_of_ten(n):
    """10^n scaled as the reader scales: up to three factors, each rounded to extended."""
    factors = [10 ** (n % 32)]
    if (n // 32) % 16:
        factors.append(10 ** (32 * ((n // 32) % 16)))
    if n // 512:
        factors.append(10 ** (512 * (n // 512)))
    return [extended(Fraction(f)) for f in factors]


DIGITS = "0123456789"
PLAIN = re.compile(r"[+-]?[0-9]*(\.[0-9]*)?([eE][+-]?[0-9]+)?")


def is_plain(field):
    """A plain number: sign, digits with one optional point, optional exponent."""
    return PLAIN.fullmatch(field) is not None and any(ch in DIGITS for ch in field.split("e")[0].split("E")[0])


def read_number(field):
    """The double the reader stores for a field: a plain number by its value, anything else
    by the digits before its first fault run together."""
    x = Fraction(0)
    if not is_plain(field):
        text = field.lstrip(" ")
        text = text[1:] if text[:1] in "+-" else text
        point = False
        for ch in text:
            if ch == "." and not point:
                point = True
            elif ch in DIGITS:
                x = extended(extended(x * 10) + int(ch))
            else:
                break
        return double(x)
    negative = field.startswith("-")
    text = field.lstrip("+-").replace("E", "e")
    mantissa, _, exponent = text.partition("e")
    whole, _, decimals = mantissa.partition(".")
    for ch in whole + decimals:
        x = extended(extended(x * 10) + int(ch))
    n = (int(exponent) if exponent else 0) - len(decimals)
    for factor in power_of_ten(abs(n)):
        if factor != 1:
            x = extended(x * factor if n > 0 else x / factor)
    return double(-x if negative else x)


def vfo_of(frequency, offset, add):
    return double(extended(frequency + offset if add else frequency - offset))


def tool_word(vfo, clock, min_table):
    p = extended(extended(Fraction(65536) / clock) * (vfo * 65536))
    if min_table:
        p = double(p)
    return round(p)


def exact_word(vfo, clock):
    return round(vfo * 2 ** 32 / clock)


# ---------------------------------------------------------------- reading as the tool reads


def number_field(line, whole_line=False):
    """(start, end) of the number field: after the first "=" (or from the start of a
    frequency line without one), past blanks and tabs, to the next blank or tab."""
    if "=" in line and not whole_line:
        start = line.index("=") + 1
    else:
        start = 0
    while start < len(line) and line[start] in " \t":
        start += 1
    end = start
    while end < len(line) and line[end] not in " \t":
        end += 1
    return start, end


def field_of(line):
    start, end = number_field(line)
    return line[start:end]


def read_plan(data):
    """clock, offset and the 24 (frequency, VFO) entries as the documented reader reads
    them; None where the plan cannot be read as a plain plan (too many entries)."""
    text = data.decode("latin-1")
    lines = [line[:-1] if line.endswith("\r") else line for line in text.split("\n")]
    lines = [line.replace("\r", "") for line in lines]
    if text.endswith("\n"):
        lines.pop()
    while len(lines) < 2:
        lines.append("")
    clock = read_number(field_of(lines[0])) if "=" in lines[0] else Fraction(0)
    offset = read_number(field_of(lines[1])) if "=" in lines[1] else Fraction(0)
    add = False
    entries = []
    for line in lines[2:]:
        if line.startswith("\x1a"):
            break
        if line[:1] in "+-":
            add = line[0] == "+"
        elif line[:1] and line[0] in DIGITS:
            frequency = read_number(field_of(line))
            entries.append((frequency, vfo_of(frequency, offset, add)))
    if len(entries) > 24:
        return None
    return clock, offset, entries


def tables_of(clock, vfos, word):
    """The words of min, mid and max: point p of band b is entry 3b - 3 + p."""
    vfos = list(vfos) + [Fraction(0)] * (24 - len(vfos))
    return {point: [word(vfos[3 * band + point], clock, point == 0) for band in range(8)]
            for point in range(3)}


# ---------------------------------------------------------------- what rigs tune

KHZ = 1000
MHZ = 1000000
# (name, lower, middle, upper), in Hz
SERVICES = [
    ("time 60", 60000, 60000, 60000), ("time 77.5", 77500, 77500, 77500),
    ("2200m", 135700, 136750, 137800), ("LW", 148500, 216000, 283500),
    ("NDB", 190000, 350000, 535000), ("630m", 472000, 475500, 479000),
    ("MW", 531000, 1000000, 1602000), ("160m", 1810000, 1905000, 2000000),
    ("120m", 2300000, 2400000, 2495000), ("time 2.5", 2500000, 2500000, 2500000),
    ("air 2.8", 2850000, 2937500, 3025000), ("90m", 3200000, 3300000, 3400000),
    ("80m", 3500000, 3650000, 3800000), ("75m", 3900000, 3950000, 4000000),
    ("marine 4", 4063000, 4250500, 4438000), ("60m", 4750000, 4900000, 5060000),
    ("time 5", 5000000, 5000000, 5000000), ("60m", 5351500, 5359000, 5366500),
    ("air 5.5", 5450000, 5565000, 5680000), ("49m", 5900000, 6050000, 6200000),
    ("40m", 7000000, 7100000, 7200000), ("41m", 7200000, 7325000, 7450000),
    ("marine 8", 8195000, 8505000, 8815000), ("31m", 9400000, 9650000, 9900000),
    ("time 10", 10000000, 10000000, 10000000), ("30m", 10100000, 10125000, 10150000),
    ("air 11", 11275000, 11337500, 11400000), ("25m", 11600000, 11850000, 12100000),
    ("22m", 13570000, 13720000, 13870000), ("20m", 14000000, 14175000, 14350000),
    ("19m", 15100000, 15450000, 15800000), ("16m", 17480000, 17690000, 17900000),
    ("17m", 18068000, 18118000, 18168000), ("15m", 21000000, 21225000, 21450000),
    ("13m", 21450000, 21650000, 21850000), ("12m", 24890000, 24940000, 24990000),
    ("11m", 25670000, 25885000, 26100000), ("CB", 26965000, 27185000, 27405000),
    ("10m", 28000000, 28850000, 29700000), ("6m", 50000000, 52000000, 54000000),
    ("4m", 70000000, 70250000, 70500000), ("FM", 87500000, 97750000, 108000000),
    ("air", 118000000, 127500000, 137000000), ("2m", 144000000, 146000000, 148000000),
    ("marine", 156000000, 159012500, 162025000), ("1.25m", 222000000, 223500000, 225000000),
]
# (oscillator in Hz, multiplier)
CLOCKS = [(20 * MHZ, 1), (24 * MHZ, 1), (25 * MHZ, 1), (27 * MHZ, 1), (30 * MHZ, 1),
          (Fraction(100 * MHZ, 3), 1), (40 * MHZ, 1), (50 * MHZ, 1), (60 * MHZ, 1),
          (Fraction(200 * MHZ, 3), 1), (75 * MHZ, 1), (80 * MHZ, 1), (100 * MHZ, 1),
          (120 * MHZ, 1), (125 * MHZ, 1), (135 * MHZ, 1), (150 * MHZ, 1), (180 * MHZ, 1),
          (200 * MHZ, 1), (250 * MHZ, 1), (300 * MHZ, 1), (400 * MHZ, 1), (500 * MHZ, 1),
          (30 * MHZ, 6), (20 * MHZ, 6), (25 * MHZ, 8), (10 * MHZ, 18), (27 * MHZ, 4),
          (16 * MHZ, 20), (40 * MHZ, 10), (50 * MHZ, 4), (100 * MHZ, 5), (125 * MHZ, 4)]
# IFs in Hz: a CW note, the usual IFs, up-conversion, and none
OFFSETS = [0, 0, 0, 600, 700, 800, 1000, 455000, 450000, 470000, 1400000, 4915200, 5645000,
           6000000, 8215000, 8867000, 9000000, 9000000, 10695000, 10700000, 21400000,
           45000000, 45050000, 70000000]
UNITS = {"Hz": 1, "kHz": KHZ, "MHz": MHZ}
POINT_WORDS = [("low", "mid", "high"), ("lo", "mid", "hi"), ("min", "mid", "max"),
               ("start", "centre", "end"), ("unten", "mitte", "oben"),
               ("bas", "milieu", "haut"), ("", "", ""), ("a", "b", "c")]
NOTES = [
    "; band plan for the {if} IF receiver", "# VFO tables, rebuilt 2024-05-01",
    "// 8 bands, 3 points each", "' built for a 9 MHz IF, 125 MHz clock",
    "* step 10 Hz, 30 MHz TCXO x 6 = 180 MHz", "! 73 and good DX", "REM generated by hand",
    "% lower, middle and upper frequency", "[bands]", "=== 40 m ===",
    "Rig: 9 MHz IF, 125 MHz clock, 24 entries", "BFO=9001.5 (upper sideband carrier)",
    "Step=10 Hz", "Notes: band 3 is the 40 m band, 7.0 to 7.2 MHz",
    "Bänder für den Empfänger mit 9 MHz ZF", "Übersicht der Bänder, Stand 1.5.2024",
    "Bandes amateurs, FI 10,7 MHz", "Émetteur-récepteur, 8 bandes",
    "Bandas de radioaficionado, FI de 455 kHz", "Banden voor de ontvanger (MF 9 MHz)",
    "Pasma krótkofalowe, p.cz. 9 MHz", "Диапазоны приёмника, ПЧ 9 МГц",
    "バンド表 (中間周波数 9 MHz)", "  the VFO runs above the signal", "\tlower edge first",
    "x\x1a a Ctrl-Z inside a note", "; 1810 to 2000 kHz, 160 m", "Calibrated 2023: +2.8 ppm",
]
NOTES_NEAR_BANDS = ["; {name}", "# --- {name} ---", "{word} band", "; {name}: {low} to {high}"]
SIGN_NOTES = {"above": ["", " VFO above the signal", " VFO = signal + IF", " add the offset"],
              "if-minus": ["", " VFO = IF - signal, frequencies written negative"],
              "below": ["", " VFO below the signal", " VFO = signal - IF", " subtract"],
              "direct": ["", " no offset"], "spare": ["", " spare"]}


def decimal_text(x, decimals=None):
    """x (a fraction with a finite decimal expansion) in plain decimals, at least
    `decimals` of them."""
    sign = "-" if x < 0 else ""
    x = abs(x)
    places = 0
    while (x * 10 ** places).denominator != 1:
        places += 1
    places = max(places, decimals or 0)
    digits = str(int(x * 10 ** places)).rjust(places + 1, "0")
    if places == 0:
        return sign + digits
    return f"{sign}{digits[:-places]}.{digits[-places:]}"


def number_text(rng, x):
    """A plain number a builder might write for x: minimal, with zeros padded, now and then
    with a sign or an exponent."""
    text = written_number(rng, x)
    assert decimal_exact(text) == x, (text, x)
    return text


def written_number(rng, x):
    style = rng.random()
    if style < 0.55:
        return decimal_text(x)
    if style < 0.85:
        return decimal_text(x, rng.randint(1, 4))
    if style < 0.93 and x != 0:
        # a mantissa and an exponent: 3.5e3
        text = decimal_text(x)
        negative = text.startswith("-")
        digits = text.lstrip("-").replace(".", "")
        point = len(text.lstrip("-").split(".")[0])
        stripped = digits.lstrip("0")
        point -= len(digits) - len(stripped)
        digits = stripped.rstrip("0") or "0"
        mantissa = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        return ("-" if negative else "") + f"{mantissa}{rng.choice('eE')}{point - 1}"
    if x > 0:
        return "+" + decimal_text(x)
    return decimal_text(x)


class Plan:
    """A plan as lines of text and what it means: the clock, the offset and the entries, as
    the numbers the builder wrote them (plain numbers)."""

    def __init__(self):
        self.lines = []       # the text of each line, without its line end
        self.eol = "\n"
        self.bom = False
        self.final_eol = True
        self.clock = "0"      # the numbers as meant
        self.offset = "0"
        self.entries = []     # (number text, add), in file order
        self.unit = "kHz"
        self.description = ""
        self.mistake_lines = []   # for a mistake: the lines where it is
        self.file_level = False   # for a mistake: told about the whole file is enough
        self.kind = "correct"
        self.data_override = None

    def data(self):
        if self.data_override is not None:
            return self.data_override
        text = self.eol.join(self.lines) + (self.eol if self.final_eol else "")
        return (b"\xef\xbb\xbf" if self.bom else b"") + text.encode("utf-8")

    def meaning(self):
        clock = read_number(self.clock)
        offset = read_number(self.offset)
        vfos = [vfo_of(read_number(text), offset, add) for text, add in self.entries]
        return clock, offset, vfos

    def tables(self):
        """The tables meant, as the tool's arithmetic makes them."""
        clock, _, vfos = self.meaning()
        return tables_of(clock, vfos, tool_word)

    def exact_tables(self):
        """The tables meant, each word VFO x 2^32 / clock rounded exactly."""
        clock = Fraction(decimal_exact(self.clock))
        offset = Fraction(decimal_exact(self.offset))
        vfos = [Fraction(decimal_exact(t)) + (offset if add else -offset)
                for t, add in self.entries]
        return tables_of(clock, vfos, lambda v, c, _: exact_word(v, c))

    def read_tables(self):
        """The tables the documented reader makes of the text, or None."""
        read = read_plan(self.data())
        if read is None:
            return None
        clock, _, entries = read
        if clock <= 0:
            return None
        vfos = [vfo for _, vfo in entries]
        if any(not 0 <= tool_word(v, clock, False) < 2 ** 32 for v in vfos):
            return None
        return tables_of(clock, vfos, tool_word)


def decimal_exact(text):
    negative = text.startswith("-")
    body = text.lstrip("+-").replace("E", "e")
    mantissa, _, exponent = body.partition("e")
    whole, _, decimals = mantissa.partition(".")
    value = Fraction(int(whole + decimals or "0"), 10 ** len(decimals))
    value *= Fraction(10) ** (int(exponent) if exponent else 0)
    return -value if negative else value


# ---------------------------------------------------------------- correct plans


def choose_bands(rng, clock_hz, offset_hz, count):
    """Bands as (service, sign, signs of points), each VFO from 0 to below half the clock."""
    half = clock_hz / 2
    chosen = []
    services = list(SERVICES)
    rng.shuffle(services)
    for service in services:
        if len(chosen) == count:
            break
        name, *points = service
        conventions = ["above", "below", "if-minus"] if offset_hz else ["direct"]
        rng.shuffle(conventions)
        for convention in conventions:
            if convention == "above":
                vfos = [p + offset_hz for p in points]
            elif convention == "below":
                vfos = [p - offset_hz for p in points]
            elif convention == "if-minus":
                vfos = [offset_hz - p for p in points]
            else:
                vfos = list(points)
            if all(0 <= v < half for v in vfos):
                chosen.append((name, points, convention))
                break
    return chosen


def correct_plan(rng):
    plan = Plan()
    unit = rng.choice(list(UNITS))
    factor = UNITS[unit]
    oscillator, multiplier = rng.choice(CLOCKS)
    clock_hz = Fraction(oscillator) * multiplier
    if clock_hz.denominator != 1:
        clock_hz = Fraction(round(clock_hz))  # a 33.333 MHz oscillator as measured
    if rng.random() < 0.3:  # calibrated, to the millihertz
        clock_hz += Fraction(rng.randint(-50000000, 50000000), 1000)
    offset_hz = Fraction(rng.choice(OFFSETS))
    if offset_hz >= 100000 and rng.random() < 0.2:
        offset_hz += Fraction(rng.randint(-2000, 2000), 2)  # a crystal filter's real centre
    if offset_hz >= clock_hz / 2:
        offset_hz = Fraction(0)
    bands = choose_bands(rng, clock_hz, offset_hz, rng.randint(1, 8))
    if not bands:
        return None
    spare = rng.random() < 0.15 and len(bands) < 8 and (offset_hz == 0 or offset_hz < clock_hz / 2)
    if rng.random() < 0.6:
        bands.sort(key=lambda band: band[1][0], reverse=rng.random() < 0.25)
    if spare:
        bands.insert(rng.randint(0, len(bands)), ("spare", [0, 0, 0], "spare"))

    def in_unit(hz):
        return Fraction(hz) / factor

    plan.unit = unit
    plan.clock = number_text(rng, in_unit(clock_hz))
    plan.offset = number_text(rng, in_unit(offset_hz)) if offset_hz else rng.choice(["0", "0", "0.0"])
    unit_word = rng.choice([f" {unit}", f" {unit}", f" ({unit})", " ", f" {unit}, reference",
                            f" {unit} ; reference clock"])
    clock_names = ["clock=", "Clock=", "clock = ", "ref=", "REFCLK=", "DDS clock=", "Takt=",
                   "horloge=", "reloj="]
    clock_line = rng.choice(clock_names) + plan.clock + unit_word
    if multiplier > 1:
        clock_line = (rng.choice(clock_names) + plan.clock
                      + f" {unit} ({decimal_text(in_unit(oscillator))} {unit} x {multiplier})")
    offset_names = ["offset=", "IF=", "ZF=", "FI=", "offset = ", "if offset="]
    if plan.offset in ("0", "0.0") and rng.random() < 0.4:
        offset_line = rng.choice(["offset=0", "offset=0 (direct conversion)", "IF=0 none"])
        plan.offset = "0"
    else:
        offset_line = rng.choice(offset_names) + plan.offset + rng.choice(
            [f" {unit}", f" {unit}, intermediate frequency", " ", f" {unit} ; IF"])
    plan.lines = [clock_line, offset_line]
    for _ in range(rng.choice([0, 0, 1, 2, 3])):
        plan.lines.append(rng.choice(NOTES).format(**{"if": "9 MHz"}))

    style = rng.choice(["band", "band", "bandno", "entry", "bandpoint", "bare", "freqname"])
    words = rng.choice(POINT_WORDS)
    separator = rng.choice(["=", "=", " =", "= "])
    tail_style = rng.random()
    add = None
    entry = 0
    for number, (name, points, convention) in enumerate(bands, 1):
        wants_add = {"above": True, "below": False, "if-minus": True,
                     "direct": rng.random() < 0.5, "spare": True}[convention]
        if convention == "spare" and offset_hz == 0:
            wants_add = add if add is not None else False
        if add is None and not wants_add and rng.random() < 0.4:
            add = False  # subtracting before the first sign line needs none
        if wants_add != add or rng.random() < 0.1:
            sign = "+" if wants_add else "-"
            plan.lines.append(sign + rng.choice(SIGN_NOTES[convention]))
            add = wants_add
        if rng.random() < 0.25:
            plan.lines.append(rng.choice(NOTES_NEAR_BANDS).format(
                name=name, word=rng.choice(["Next", "Spare", "Broadcast"]),
                low=points[0], high=points[2]))
        label = name if name[0].isdigit() else f"{number} {name}"
        for point in range(3):
            entry += 1
            written = in_unit(-points[point] if convention == "if-minus" else points[point])
            text = number_text(rng, written) if convention != "spare" else rng.choice(["0", "0.0"])
            plan.entries.append((text, add))
            if style == "band":
                head = f"{label} {words[point]}".rstrip()
            elif style == "bandno":
                head = f"{number} {words[point]}".rstrip()
            elif style == "entry":
                head = f"{entry}{rng.choice(['', 'm', '.', ')', ' f'])}" if point == 0 or True else ""
            elif style == "bandpoint":
                head = f"{number}.{point + 1}"
            elif style == "freqname":
                head = f"{decimal_text(Fraction(points[0], MHZ)) if points[0] else '0'}MHz {words[point]}".rstrip()
            else:
                head = None
            if head is None:
                if text.startswith(("-", "+", ".")):
                    head = f"{entry}"  # a bare line must start with a digit
                    line = head + separator + text
                else:
                    line = text
            else:
                line = head + separator + text
            if tail_style < 0.2:
                line += f" {unit}"
            elif tail_style < 0.3 and rng.random() < 0.3:
                line += rng.choice([" ; CW end", "\t; note", " (edge)"])
            plan.lines.append(line)
    if rng.random() < 0.2:
        plan.lines.append(rng.choice(NOTES).format(**{"if": "9 MHz"}))
    plan.eol = rng.choice(["\n", "\r\n"])
    plan.bom = rng.random() < 0.1
    plan.final_eol = rng.random() < 0.9
    plan.description = (f"{unit}, clock {decimal_text(clock_hz)} Hz, offset "
                        f"{decimal_text(offset_hz)} Hz, {len(bands)} bands, style {style}")
    return plan


def vfos_in_range(plan):
    clock, _, vfos = plan.meaning()
    return clock > 0 and all(0 <= v < clock / 2 for v in vfos)


def correct_plans(count, seed=31):
    rng = random.Random(seed)
    plans = []
    while len(plans) < count:
        plan = correct_plan(rng)
        if plan is None or not vfos_in_range(plan):
            continue
        if plan.read_tables() != plan.tables():
            raise AssertionError("a generated plan does not read as meant:\n"
                                 + plan.data().decode("utf-8", "replace"))
        plans.append(plan)
    return plans


# ---------------------------------------------------------------- single mistakes


def entry_lines(plan):
    """Line numbers (1-based) of the frequency lines, in order."""
    return [i + 1 for i, line in enumerate(plan.lines) if i >= 2 and line[:1] and line[0] in DIGITS]


def set_field(line, text):
    start, end = number_field(line, "=" not in line)
    return line[:start] + text + line[end:]


def with_decimals(plan, rng):
    lines = [n for n in entry_lines(plan) if "." in field_of(plan.lines[n - 1])
             and "e" not in field_of(plan.lines[n - 1]).lower()]
    return rng.choice(lines) if lines else None


def m_glued_unit(plan, rng):
    n = with_decimals(plan, rng)
    if n is None:
        return None
    line = plan.lines[n - 1]
    start, end = number_field(line, "=" not in line)
    plan.lines[n - 1] = line[:start] + line[start:end] + plan.unit + line[end:]
    return [n]


def m_glued_unit_clock(plan, rng):
    if "." not in field_of(plan.lines[0]):
        return None
    start, end = number_field(plan.lines[0])
    plan.lines[0] = plan.lines[0][:start] + plan.lines[0][start:end] + plan.unit + " reference"
    return [1]


def other_unit(plan, rng, value):
    choices = [u for u in UNITS if u != plan.unit]
    unit = rng.choice(choices)
    return unit, decimal_text(decimal_exact(value) * UNITS[plan.unit] / UNITS[unit])


def m_frequency_in_other_unit(plan, rng):
    lines = [n for n in entry_lines(plan) if decimal_exact(field_of(plan.lines[n - 1])) != 0]
    if not lines:
        return None
    n = rng.choice(lines)
    _, text = other_unit(plan, rng, field_of(plan.lines[n - 1]))
    plan.lines[n - 1] = set_field(plan.lines[n - 1], text)
    return [n]


def m_clock_in_other_unit(plan, rng):
    unit, text = other_unit(plan, rng, plan.clock)
    start, end = number_field(plan.lines[0])
    plan.lines[0] = plan.lines[0][:start] + text + f" {unit}"
    return [1]


def m_offset_in_other_unit(plan, rng):
    if decimal_exact(plan.offset) == 0:
        return None
    unit, text = other_unit(plan, rng, plan.offset)
    start, _ = number_field(plan.lines[1])
    plan.lines[1] = plan.lines[1][:start] + text + f" {unit}"
    return [2]


def m_decimal_comma(plan, rng):
    n = with_decimals(plan, rng)
    if n is None:
        return None
    line = plan.lines[n - 1]
    start, end = number_field(line, "=" not in line)
    plan.lines[n - 1] = line[:start] + line[start:end].replace(".", ",") + line[end:]
    return [n]


def m_decimal_comma_clock(plan, rng):
    start, end = number_field(plan.lines[0])
    field = plan.lines[0][start:end]
    if "." not in field or "e" in field.lower():
        return None
    plan.lines[0] = plan.lines[0][:start] + field.replace(".", ",") + plan.lines[0][end:]
    return [1]


def m_clock_comma_other_unit(plan, rng):
    # clock=12,5 MHz over kHz frequencies
    unit, text = other_unit(plan, rng, plan.clock)
    if "." not in text or UNITS[unit] < UNITS[plan.unit]:
        return None
    start, _ = number_field(plan.lines[0])
    plan.lines[0] = plan.lines[0][:start] + text.replace(".", ",") + f" {unit}"
    return [1]


def m_thousands_mark(plan, rng):
    lines = [n for n in entry_lines(plan)
             if decimal_exact(field_of(plan.lines[n - 1])) >= 1000
             and decimal_exact(field_of(plan.lines[n - 1])).denominator == 1
             and "e" not in field_of(plan.lines[n - 1]).lower()]
    if not lines:
        return None
    n = rng.choice(lines)
    digits = str(int(decimal_exact(field_of(plan.lines[n - 1]))))
    groups = []
    while digits:
        groups.insert(0, digits[-3:])
        digits = digits[:-3]
    mark = rng.choice([",", ".", "'", "\u00a0", "\u202f"])
    plan.lines[n - 1] = set_field(plan.lines[n - 1], mark.join(groups))
    return [n]


def m_letter_o(plan, rng):
    lines = [n for n in entry_lines(plan) if "0" in field_of(plan.lines[n - 1])[1:]]
    if not lines:
        return None
    n = rng.choice(lines)
    field = field_of(plan.lines[n - 1])
    at = rng.choice([i for i, ch in enumerate(field) if ch == "0" and i > 0])
    plan.lines[n - 1] = set_field(plan.lines[n - 1], field[:at] + rng.choice("Oo") + field[at + 1:])
    return [n]


def m_typographic_dash(plan, rng):
    dash = rng.choice(["\u2212", "\u2013", "\u2014"])
    negatives = [n for n in entry_lines(plan) if field_of(plan.lines[n - 1]).startswith("-")]
    if negatives:
        n = rng.choice(negatives)
        plan.lines[n - 1] = set_field(plan.lines[n - 1], dash + field_of(plan.lines[n - 1])[1:])
        return [n]
    signs = [i + 1 for i, line in enumerate(plan.lines) if i >= 2 and line.startswith("-")]
    if not signs:
        return None
    n = rng.choice(signs)
    plan.lines[n - 1] = dash + plan.lines[n - 1][1:]
    return [n]


def m_no_break_space(plan, rng):
    # between the number and its unit, where the number has decimals
    for n in [1] + entry_lines(plan):
        line = plan.lines[n - 1]
        start, end = number_field(line, n > 2 and "=" not in line)
        if "." in line[start:end] and (n == 1 or rng.random() < 0.5):
            plan.lines[n - 1] = line[:start] + line[start:end] + "\u00a0" + plan.unit
            return [n]
    return None


def m_value_before_name(plan, rng):
    lines = [n for n in entry_lines(plan) if "=" in plan.lines[n - 1]
             and not field_of(plan.lines[n - 1]).startswith("-")]
    if not lines:
        return None
    n = rng.choice(lines)
    line = plan.lines[n - 1]
    head, _, _ = line.partition("=")
    plan.lines[n - 1] = f"{field_of(line)}={head.strip()}"
    return [n]


def m_second_clock(plan, rng):
    meant = decimal_exact(plan.clock)
    stale = meant.__floor__() // 1000 * 1000 if meant >= 2000 else meant + 1
    if stale == meant:
        stale = meant * 2
    line = plan.lines[0]
    start, end = number_field(line)
    plan.lines[0] = line[:start] + decimal_text(Fraction(stale)) + line[end:]
    at = rng.randint(2, min(len(plan.lines), 2 + 2))
    plan.lines.insert(at, f"clock={plan.clock} {plan.unit} (measured)")
    return [at + 1]


def m_second_offset(plan, rng):
    if decimal_exact(plan.offset) == 0:
        return None
    plan.lines[1] = "offset=0 (none)"
    at = rng.randint(2, min(len(plan.lines), 2 + 2))
    plan.lines.insert(at, f"offset={plan.offset} {plan.unit}")
    return [at + 1]


DIGIT_NOTES = ["30 MHz TCXO x 6 = 180 MHz", "9 MHz IF, 125 MHz clock", "2024-05-01 new crystal",
               "4X1AB's VFO, 8 bands", "73 de the builder", "1st band is 160 m",
               "12.5 kHz steps on 2 m", "3 points per band: low, mid, high"]


def m_note_as_25th(plan, rng):
    if len(plan.entries) != 24:
        return None
    at = rng.randint(2, len(plan.lines))
    plan.lines.insert(at, rng.choice(DIGIT_NOTES))
    return [at + 1]


def m_digit_note(plan, rng):
    if len(plan.entries) == 24:
        return None
    first = entry_lines(plan)[0]
    at = rng.randint(2, first - 1)
    plan.lines.insert(at, rng.choice(DIGIT_NOTES))
    return [at + 1]


def m_letter_band(plan, rng):
    lines = entry_lines(plan)
    if len(lines) < 6:
        return None
    band = rng.randrange(len(lines) // 3 - 1)
    style = rng.choice(["Band {b} {w}", "low {name}", "b{name}", "Ch{b}"])
    told = []
    for point in range(3):
        n = lines[3 * band + point]
        line = plan.lines[n - 1]
        head, _, rest = line.partition("=")
        if not rest:
            return None
        prefix = style.format(b=band + 1, w=("low", "mid", "high")[point], name=head.split(" ")[0])
        plan.lines[n - 1] = f"{prefix}={rest}"
        told.append(n)
    return told


def m_dash_ruler(plan, rng):
    if decimal_exact(plan.offset) == 0:
        return None
    lines = entry_lines(plan)
    for band in range(1, len(lines) // 3):
        n = lines[3 * band]
        if plan.entries[3 * band][1] and plan.entries[3 * band - 1][1] \
                and not plan.lines[n - 2].startswith("+"):
            plan.lines.insert(n - 1, rng.choice(["----------", "-- next band --",
                                                 "-------- 40 m --------"]))
            return [n]
    return None


def m_rich_text(plan, rng):
    kind = rng.choice(["rtf", "html", "quoted"])
    if kind == "rtf":
        plan.lines = (["{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}}\\f0\\fs20 "
                       + plan.lines[0] + "\\par"] + [line + "\\par" for line in plan.lines[1:]]
                      + ["}"])
    elif kind == "html":
        plan.lines = (["<html><body><pre>" + plan.lines[0]] + plan.lines[1:]
                      + ["</pre></body></html>"])
    else:
        plan.lines = ["> " + line for line in plan.lines]
    plan.file_level = True
    return [1]


def m_cr_only(plan, rng):
    plan.eol = "\r"
    plan.file_level = True
    return [1]


def m_utf16(plan, rng):
    plan.data_override = ("\ufeff" + plan.eol.join(plan.lines) + plan.eol).encode("utf-16-le")
    plan.file_level = True
    return [1]


def m_clock_digit_missing(plan, rng):
    field = field_of(plan.lines[0])
    digits = [i for i, ch in enumerate(field) if ch.isdigit()]
    if "e" in field.lower() or len(digits) < 3:
        return None
    at = digits[1]
    start, end = number_field(plan.lines[0])
    plan.lines[0] = plan.lines[0][:start] + field[:at] + field[at + 1:] + plan.lines[0][end:]
    return [1]


def m_swapped_lines(plan, rng):
    plan.lines[0], plan.lines[1] = plan.lines[1], plan.lines[0]
    return [1, 2]


def m_missing_plus(plan, rng):
    pluses = [i + 1 for i, line in enumerate(plan.lines) if i >= 2 and line.startswith("+")]
    if not pluses:
        return None
    n = pluses[0]
    after = [m for m in entry_lines(plan) if m > n]
    del plan.lines[n - 1]
    # Where bands between fit either sign, the "+" line may have stood before any of them:
    # up to the first line that goes below 0, every line is where the mistake can be seen.
    read = read_plan(plan.data())
    first_below = next((line for line, (_, vfo) in zip(entry_lines(plan), read[2] if read else [])
                        if line >= n and vfo < 0), n)
    return [m - 1 for m in after[:3]] + list(range(n, first_below + 1))


def m_note_above_clock(plan, rng):
    plan.lines.insert(0, rng.choice(["VFO band plan", "; tables for the 9 MHz rig",
                                     "# bands.txt"]))
    return [1, 2]


def m_band_line_left_out(plan, rng):
    lines = entry_lines(plan)
    heads = [plan.lines[n - 1].partition("=")[0].split(" ")[0] for n in lines]
    if len(lines) < 6 or len(set(heads)) * 3 != len(heads):
        return None
    band = rng.randrange(len(lines) // 3 - 1)
    n = lines[3 * band + rng.randrange(3)]
    del plan.lines[n - 1]
    # the band told short, or the line after it read into the wrong band
    return [lines[3 * band], lines[3 * band + 1], lines[3 * band + 2] - 1, lines[3 * band + 3] - 1]


def m_leading_blank(plan, rng):
    n = rng.choice(entry_lines(plan))
    plan.lines[n - 1] = rng.choice([" ", "\t", "  "]) + plan.lines[n - 1]
    return [n]


def m_glued_comment(plan, rng):
    n = with_decimals(plan, rng)
    if n is None:
        return None
    line = plan.lines[n - 1]
    start, end = number_field(line, "=" not in line)
    plan.lines[n - 1] = line[:end] + rng.choice([";CW", "(edge)", ",SSB"])
    return [n]


def m_colon_for_equals(plan, rng):
    lines = [n for n in entry_lines(plan) if "=" in plan.lines[n - 1]
             and not plan.lines[n - 1].split("=")[0].strip().isdigit()]
    if not lines:
        return None
    n = rng.choice(lines)
    head, _, rest = plan.lines[n - 1].partition("=")
    plan.lines[n - 1] = f"{head}: {rest.strip()}"
    return [n]


MISTAKES = {
    "glued unit": m_glued_unit, "glued unit on the clock": m_glued_unit_clock,
    "a frequency in another unit": m_frequency_in_other_unit,
    "the clock in another unit": m_clock_in_other_unit,
    "the offset in another unit": m_offset_in_other_unit,
    "decimal comma": m_decimal_comma, "decimal comma on the clock": m_decimal_comma_clock,
    "the clock with a decimal comma in another unit": m_clock_comma_other_unit,
    "thousands mark": m_thousands_mark, "letter O for zero": m_letter_o,
    "typographic dash": m_typographic_dash, "no-break space": m_no_break_space,
    "value before its name": m_value_before_name, "second clock line": m_second_clock,
    "second offset line": m_second_offset, "a note read as the 25th frequency": m_note_as_25th,
    "a digit-first note": m_digit_note, "a band's lines start with a letter": m_letter_band,
    "a line of dashes": m_dash_ruler, "not plain text": m_rich_text,
    "CR line ends": m_cr_only, "UTF-16": m_utf16,
    "a digit left out of the clock": m_clock_digit_missing,
    "lines 1 and 2 swapped": m_swapped_lines, "a + line left out": m_missing_plus,
    "a note above the clock line": m_note_above_clock,
    "a band line left out": m_band_line_left_out, "a frequency line indented": m_leading_blank,
    "a comment glued to the number": m_glued_comment, "a colon for the =": m_colon_for_equals,
}


def evident(plan):
    """Whether the plan's own numbers show that something is wrong: a VFO frequency out of
    range, or a band whose three frequencies neither ascend nor descend."""
    read = read_plan(plan.data())
    if read is None:
        return True
    clock, _, entries = read
    if clock <= 0 or any(not 0 <= vfo < clock / 2 for _, vfo in entries):
        return True
    for band in range(0, len(entries) - 2, 3):
        a, b, c = (entries[band + i][0] for i in range(3))
        if not (a <= b <= c or a >= b >= c):
            return True
    return False


# Mistakes that only the plan's own numbers can show: without such evidence no review could
# tell them from a plan that means what it says.
NEED_EVIDENCE = {"a frequency in another unit", "the offset in another unit",
                 "the clock in another unit", "a digit left out of the clock",
                 "a + line left out"}


def mistakes(per_kind, seed=31):
    """Up to per_kind plans for each kind of mistake, each moving the tables (or the run)
    away from those the plan means."""
    rng = random.Random(seed)
    pool = correct_plans(per_kind * 12, seed + 1)
    result = []
    for kind, make in MISTAKES.items():
        made = 0
        for plan in pool:
            if made == per_kind:
                break
            wrong = copy.deepcopy(plan)
            lines = make(wrong, rng)
            if lines is None:
                continue
            if wrong.read_tables() == plan.tables() and wrong.data_override is None \
                    and wrong.eol != "\r":
                continue  # not a mistake after all: the tables are those meant
            if kind in NEED_EVIDENCE and not evident(wrong):
                continue
            # "3.500" for 3500 is a plain number: a plan of other frequencies, unless its
            # numbers show otherwise.
            if kind == "thousands mark" and not evident(wrong) and all(
                    is_plain(field_of(wrong.lines[n - 1])) for n in lines):
                continue
            wrong.kind = kind
            wrong.meant_data = plan.data()
            wrong.mistake_lines = sorted(set(lines))
            result.append(wrong)
            made += 1
    return result


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = argv[1]
    count = int(argv[2]) if len(argv) > 2 else 1000
    seed = int(argv[3]) if len(argv) > 3 else 31
    plans = mistakes(count, seed) if "--mistakes" in argv else correct_plans(count, seed)
    for number, plan in enumerate(plans):
        path = os.path.join(folder, f"{number:04d}")
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, "bands.txt"), "wb") as out:
            out.write(plan.data())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
