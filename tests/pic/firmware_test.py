#!/usr/bin/env python3
"""Runs the example firmware on a simulated PIC16F628A with the tables of many plans, and
checks every load it sends the synthesizer.

For each plan (every reviewed case and random ones) the program makes the tables; gpasm
assembles examples/firmware/vfo.asm with them, once as a builder does and once for each
tuning step the run tries (-D STEP_WORD=...); gpsim runs it while stimuli turn the band
switch (through the bands between, and with short glitches) and the knob (up and down, past
both limits of each band). Every write to PORTA is logged; the loads are decoded from the
changes of W_CLK, FQ_UD and DATA, and checked against what the tables call for: the
serial-mode entry first, then the band's mid word on every band taken, the word a step
makes (clamped to the band's min and max words), 8 zero bits after each word, each load
finished in time, and no other load at all.

Usage: firmware_test.py VFOTABLES [FIRMWARE]   (FIRMWARE: another vfo.asm to hold to the
same checks). Exits 77 (skipped) when gpasm or gpsim is missing.
"""
import concurrent.futures
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIRMWARE = os.path.join(ROOT, "examples", "firmware", "vfo.asm")
RANDOM_PLANS = 40

MS = 1000  # instruction cycles in a millisecond at 4 MHz
START = 200 * MS  # the first stimulus, well after reset, the power-up timer and a first load
PHASE = 5 * MS  # the knob's phases change this often, the fastest the firmware promises
SETTLE = 5 * MS  # the band switch rests this long at least before its band is taken
TAKEN = 8 * MS  # and its band's load is over this long after it came to rest
STEP_LOAD = 1 * MS  # a step's load is over this long after A rose, long before A falls
REST = 20 * MS  # the wait after a band change before the next thing happens
GLITCH = 2 * MS  # a band switch that touches another band this long takes nothing
STAGGER = 300  # cycles between the band bits' changes: the switch passes bands on its way
MOST_STEPS = 10  # steps one way at most in a band: a wide band with a small step stays short
TOP = 2**32 - 1
SHOWN = 5  # faults shown of a run; the first is the one to read

# Pins driven by the stimuli, by their gpsim names.
BAND_PINS = ["portb0", "portb1", "portb2"]
KNOB_A, KNOB_B = "portb4", "portb5"
W_CLK, FQ_UD, DATA = 1, 2, 4  # PORTA's bits
TABLES = ("min.inc", "mid.inc", "max.inc")


def table_words(folder):
    """The 8 words of each table in folder, by table name; band 0 is the table's first."""
    words = {}
    for name in ("min", "mid", "max"):
        with open(os.path.join(folder, f"{name}.inc"), encoding="latin-1") as file:
            found = [int(byte, 16) for byte in re.findall(r"retlw\s+([0-9A-Fa-f]+)h", file.read())]
        if len(found) != 32:
            raise ValueError(f"{folder}/{name}.inc: {len(found)} retlw lines, not 32")
        words[name] = [int.from_bytes(bytes(found[4 * band:4 * band + 4]), "little")
                       for band in range(8)]
    return words


def ceil_div(a, b):
    return -(-a // b)


class Scenario:
    """What the stimuli do, as pin changes, and the loads that must follow, in order: each a
    word, why, the window it must start and end in, and whether it may be left out."""

    def __init__(self, words, step, first_band):
        self.words, self.step = words, step
        self.changes = {pin: [] for pin in BAND_PINS + [KNOB_A, KNOB_B]}
        self.initial = {pin: (first_band >> i) & 1 for i, pin in enumerate(BAND_PINS)}
        self.initial.update({KNOB_A: 0, KNOB_B: 0})
        self.level = dict(self.initial)
        self.expected = [(words["mid"][first_band], f"band {first_band} mid after reset",
                          SETTLE, START, False)]
        self.band, self.word, self.now = first_band, words["mid"][first_band], START

    def set_pin(self, pin, level, at):
        if self.level[pin] != level:
            self.level[pin] = level
            self.changes[pin].append((at, level))

    def set_band(self, band, at):
        """Changes the band bits one after another, STAGGER cycles apart; returns when the
        last one changed (at, when none did)."""
        last = at
        for i, pin in enumerate(BAND_PINS):
            if self.level[pin] != (band >> i) & 1:
                self.set_pin(pin, (band >> i) & 1, at)
                last, at = at, at + STAGGER
        return last

    def take_band(self, band):
        last = self.set_band(band, self.now)
        mid = self.words["mid"][band]
        # A band whose mid is the word loaded already may be loaded again or not.
        self.expected.append((mid, f"band {band} mid", last + SETTLE, last + TAKEN,
                              mid == self.word))
        self.band, self.word, self.now = band, mid, last + REST

    def glitch(self, band):
        """The switch touches another band for less than SETTLE, then comes back."""
        back = self.band
        self.set_band(band, self.now)
        last = self.set_band(back, self.now + GLITCH)
        self.now = last + REST

    def steps(self, up, count):
        low, mid, high = (self.words[name][self.band] for name in ("min", "mid", "max"))
        tunable = low <= mid <= high
        for n in range(1, count + 1):
            # Up: A rises while B is low. Down: B rises first, so A rises while B is high.
            first, second = (KNOB_A, KNOB_B) if up else (KNOB_B, KNOB_A)
            self.set_pin(first, 1, self.now)
            self.set_pin(second, 1, self.now + PHASE)
            self.set_pin(first, 0, self.now + 2 * PHASE)
            self.set_pin(second, 0, self.now + 3 * PHASE)
            a_rises = self.now + (0 if up else PHASE)
            if tunable:
                moved = min(self.word + self.step, high) if up else max(self.word - self.step, low)
                if moved != self.word:
                    why = f"band {self.band}, step {n} {'up' if up else 'down'}"
                    self.expected.append((moved, why, a_rises, a_rises + STEP_LOAD, False))
                    self.word = moved
            self.now += 4 * PHASE

    def visit(self, band, rng):
        """Takes the band, then turns the knob up past max, down past min and up again."""
        if rng.random() < 0.5:
            self.glitch(rng.choice([b for b in range(8) if b != self.band]))
        self.take_band(band)
        low, mid, high = (self.words[name][band] for name in ("min", "mid", "max"))
        if not low <= mid <= high:
            self.steps(True, 2)
            self.steps(False, 2)
            return
        self.steps(True, min(ceil_div(high - mid, self.step) + 2, MOST_STEPS))
        self.steps(False, min(ceil_div(self.word - low, self.step) + 2, MOST_STEPS))
        self.steps(True, 2)

    def script(self, end):
        """The gpsim commands: the stimuli, the PORTA log, the run, a register dump."""
        lines = []
        for number, (pin, changes) in enumerate(self.changes.items()):
            points = ", ".join(f"{at}, {level}" for at, level in changes) or f"{end}, {self.initial[pin]}"
            lines += ["stimulus asynchronous_stimulus", f"initial_state {self.initial[pin]}",
                      "start_cycle 0", "{ " + points + " }", f"name s{number}", "end",
                      f"node n{number}", f"attach n{number} s{number} {pin}"]
        lines += ["log w porta", "log on porta.log", f"break c {end}", "run", "log off",
                  "dump", "quit"]
        return "\n".join(lines) + "\n"


def scenario_for(words, step, rng):
    scenario = Scenario(words, step, rng.randrange(8))
    order = list(range(8))
    rng.shuffle(order)
    for band in order + [order[0]]:
        scenario.visit(band, rng)
    return scenario


def decode(log):
    """The loads in gpsim's log of PORTA writes, and the faults of the serial line: returns
    (faults, loads), each load (word, trailing 8 bits, first W_CLK rise, FQ_UD fall)."""
    faults, loads, bits, state, first_rise, cycle = [], [], [], 0, None, 0
    entry_seen = False
    for line in log.splitlines():
        header = re.match(r"^0x([0-9A-Fa-f]+) ", line)
        if header:
            cycle = int(header.group(1), 16)
            continue
        write = re.match(r"^\s+Wrote: 0x([0-9A-Fa-f]+) to porta", line)
        if not write:
            continue
        value = int(write.group(1), 16) & 7
        rose, fell = value & ~state, state & ~value
        at = f"{cycle / MS:.3f} ms"
        if rose & W_CLK:
            if (value ^ state) & DATA:
                faults.append(f"{at}: DATA changed in the write that raised W_CLK")
            if value & FQ_UD:
                faults.append(f"{at}: W_CLK raised while FQ_UD is high")
            bits.append(1 if value & DATA else 0)
            first_rise = cycle if first_rise is None else first_rise
        if (rose | fell) & FQ_UD and (state | value) & W_CLK:
            faults.append(f"{at}: FQ_UD changed while W_CLK is high")
        if fell & FQ_UD:
            if not entry_seen:
                if bits != [0] and bits != [1]:
                    faults.append(f"{at}: the first FQ_UD pulse followed {len(bits)} W_CLK "
                                  "pulses, not the serial-mode entry's 1")
                entry_seen = True
            elif len(bits) != 40:
                faults.append(f"{at}: a load of {len(bits)} bits, not 40")
            else:
                word = sum(bit << i for i, bit in enumerate(bits[:32]))
                trailing = sum(bit << i for i, bit in enumerate(bits[32:]))
                loads.append((word, trailing, first_rise, cycle))
            bits, first_rise = [], None
        state = value
    if bits:
        faults.append(f"{len(bits)} W_CLK pulses after the last FQ_UD pulse")
    if not entry_seen:
        faults.append("no serial-mode entry: FQ_UD never pulsed")
    return faults, loads


def compare_loads(expected, loads):
    """The faults of the loads against the expected ones, in order; stops at the first
    mismatch, after which every load would differ."""
    faults, at = [], 0
    for word, why, start, end, optional in expected:
        if at < len(loads):
            got, trailing, first, last = loads[at]
            if got == word and first >= start and last <= end:
                if trailing:
                    faults.append(f"{why}: 8 trailing bits 0x{trailing:02X}, not 0")
                at += 1
                continue
        if optional:
            continue
        window = f"between {start / MS:.3f} and {end / MS:.3f} ms"
        if at < len(loads):
            got, _, first, last = loads[at]
            faults.append(f"{why}: expected 0x{word:08X} {window}; loaded 0x{got:08X} from "
                          f"{first / MS:.3f} to {last / MS:.3f} ms")
        else:
            faults.append(f"{why}: expected 0x{word:08X} {window}; nothing more was loaded")
        return faults
    for got, _, first, _ in loads[at:]:
        faults.append(f"loaded 0x{got:08X} at {first / MS:.3f} ms, which nothing called for")
    return faults


def registers(dump):
    """Register file contents from gpsim's dump, by address."""
    cells = {}
    for line in dump.splitlines():
        match = re.match(r"^([0-9a-f]{4}):\s+((?:[0-9a-f-]{2} ){16})", line)
        if match:
            for i, cell in enumerate(match.group(2).split()):
                if cell != "--":
                    cells[int(match.group(1), 16) + i] = int(cell, 16)
    return cells


def configuration(hex_text):
    """The configuration word from an Intel HEX file (program word 0x2007)."""
    memory, base = {}, 0
    for line in hex_text.split():
        data = bytes.fromhex(line[1:])
        count, address, kind = data[0], int.from_bytes(data[1:3], "big"), data[3]
        if kind == 4:
            base = int.from_bytes(data[4:6], "big") << 16
        elif kind == 0:
            for i in range(count):
                memory[base + address + i] = data[4 + i]
    return memory.get(0x400E, 0xFF) | memory.get(0x400F, 0xFF) << 8


def setup_faults(cells, config):
    """What a real part needs that the simulator does not enforce, and the pull-ups the
    README promises, from the registers at the end of the run and the configuration word."""
    faults = []
    if config & 0x80:
        faults.append("low-voltage programming is on: RB4 would be the programming pin")
    if config & 0x13 != 0x10:
        faults.append(f"configuration 0x{config:04X}: not the internal oscillator with RA6 and "
                      "RA7 as I/O")
    if config & 0x20:
        faults.append(f"configuration 0x{config:04X}: RA5 is MCLR, which then needs a pull-up")
    if cells.get(0x1F, 0) & 7 != 7:
        faults.append(f"CMCON is 0x{cells.get(0x1F, 0):02X}: the comparators are on")
    if cells.get(0x85, 0xFF) & 0x07:
        faults.append(f"TRISA is 0x{cells.get(0x85, 0xFF):02X}: RA0 to RA2 are not all outputs")
    if cells.get(0x81, 0x80) & 0x80:
        faults.append("the PORTB pull-ups are off: an open contact of the switch or knob floats")
    if cells.get(0x86, 0) & 0x37 != 0x37:
        faults.append(f"TRISB is 0x{cells.get(0x86, 0):02X}: RB0 to RB2, RB4 and RB5 are not "
                      "all inputs")
    return faults


def assemble(folder, firmware, step=None):
    """gpasm on the firmware in folder; returns what it said (nothing, when all is well)."""
    shutil.copy(firmware, os.path.join(folder, "vfo.asm"))
    for include in glob.glob(os.path.join(os.path.dirname(firmware), "*.inc")):
        if os.path.basename(include) not in TABLES:  # tables left beside it are not the plan's
            shutil.copy(include, folder)
    define = [] if step is None else ["-D", f"STEP_WORD=0x{step:08X}"]
    run = subprocess.run(["gpasm", "-p", "16f628a"] + define + ["vfo.asm"], cwd=folder,
                         capture_output=True, text=True)
    said = (run.stdout + run.stderr).strip()
    return said or ("" if run.returncode == 0 else f"gpasm exited {run.returncode}")


def steps_for(words, rng):
    """The steps a plan is run with: one that crosses its widest band in a few steps, one
    for its narrowest, and one so large that every step passes 0 or 2^32 - 1 unclamped."""
    spans = [words["max"][b] - words["min"][b] for b in range(8)
             if words["min"][b] <= words["mid"][b] <= words["max"][b]
             and words["max"][b] > words["min"][b]]
    if spans:  # not a round number, so that carries run through every byte
        widest, narrowest = max(spans), min(spans)
        steps = {widest // 6 + rng.randrange(1 + widest // 60),
                 narrowest // 5 + rng.randrange(1 + narrowest // 50)}
        steps = {max(1, step) for step in steps}
    else:
        steps = {rng.randrange(1, 2**24)}
    steps.add(rng.choice([TOP, rng.randrange(2**31, TOP)]))
    return sorted(steps)


def run_plan(name, plan_folder, program, firmware, seed):
    """Every fault of the firmware with one plan, as lines of text, and the simulated time."""
    rng = random.Random(seed)
    faults, simulated = [], 0
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(plan_folder, "bands.txt"), folder)
        subprocess.run([program], cwd=folder, check=True, capture_output=True)
        words = table_words(folder)
        said = assemble(folder, firmware)
        if said:
            return [f"{name}: gpasm -p 16f628a vfo.asm did not assemble cleanly:\n{said}"], 0
        for step in steps_for(words, rng):
            where = f"{name}, STEP_WORD 0x{step:08X}"
            said = assemble(folder, firmware, step)
            if said:
                faults.append(f"{where}: gpasm did not assemble cleanly:\n{said}")
                continue
            scenario = scenario_for(words, step, rng)
            end = scenario.now + REST
            with open(os.path.join(folder, "run.stc"), "w") as script:
                script.write(scenario.script(end))
            simulated += end
            run = subprocess.run(["gpsim", "-i", "-s", "vfo.cod", "-c", "run.stc"], cwd=folder,
                                 capture_output=True, text=True, timeout=600)
            log = os.path.join(folder, "porta.log")
            if run.returncode != 0 or not os.path.exists(log):
                faults.append(f"{where}: gpsim failed:\n{run.stdout[-2000:]}{run.stderr}")
                continue
            with open(log) as file:
                line_faults, loads = decode(file.read())
            os.remove(log)
            with open(os.path.join(folder, "vfo.hex")) as file:
                config = configuration(file.read())
            found = (line_faults + compare_loads(scenario.expected, loads)
                     + setup_faults(registers(run.stdout), config))
            faults += [f"{where}: {fault}" for fault in found[:SHOWN]]
            if len(found) > SHOWN:
                faults.append(f"{where}: ... and {len(found) - SHOWN} faults more")
    return faults, simulated


def plans(scratch, program):
    """The plans to run, as (name, folder): every reviewed case, and the first RANDOM_PLANS
    random plans the program makes tables of (the others it rightly refuses)."""
    found = [(os.path.basename(case), case)
             for case in sorted(glob.glob(os.path.join(ROOT, "tests", "e2e", "cases", "*")))]
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "random_plans.py"), scratch,
                    str(2 * RANDOM_PLANS), "35"], check=True)
    made = 0
    for folder in sorted(glob.glob(os.path.join(scratch, "random_*"))):
        if made < RANDOM_PLANS and subprocess.run([program], cwd=folder,
                                                  capture_output=True).returncode == 0:
            found.append((os.path.basename(folder), folder))
            made += 1
    if made < RANDOM_PLANS:
        raise RuntimeError(f"only {made} random plans gave tables, not {RANDOM_PLANS}")
    return found


def main():
    program = os.path.abspath(sys.argv[1])
    firmware = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else FIRMWARE
    if not shutil.which("gpasm") or not shutil.which("gpsim"):
        print("needs gpasm and gpsim, the PIC assembler and simulator (apt-get install gputils gpsim)")
        return 77
    with tempfile.TemporaryDirectory() as scratch:
        todo = plans(scratch, program)
        workers = max(1, min(4, len(os.sched_getaffinity(0))))
        with concurrent.futures.ProcessPoolExecutor(workers) as pool:
            results = list(pool.map(run_plan, *zip(*[(name, folder, program, firmware, seed)
                                                     for seed, (name, folder) in enumerate(todo)])))
    faults = [fault for plan_faults, _ in results for fault in plan_faults]
    for fault in faults:
        print(fault)
    seconds = sum(simulated for _, simulated in results) / (1000 * MS)
    print(f"{len(todo)} plans, {seconds:.0f} s of simulated PIC time: "
          + ("fault" if faults else "every load as the tables call for"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
