#!/usr/bin/env python3
"""The review judged on generated plans, run through the built program.

  correct   plans that read as written with every VFO frequency below half the clock: each
            must give its tables, exit 0 and say nothing on standard error.
  mistakes  such plans with one mistake of the kinds builders make: each must be told at the
            mistake's line, and where the tool names a fix, the plan with that fix applied
            must give the tables meant and say nothing.
  cookbook  the rigs the README's cookbook shows: each plan is silent and gives the VFO
            frequencies the cookbook says.

Usage: plan_corpus_test.py VFOTABLES correct|mistakes|cookbook [COUNT] [SEED]
"""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
sys.path.insert(0, HERE)
import plan_corpus  # noqa: E402  (found through the path above)
import cookbook  # noqa: E402
import examples  # noqa: E402

DIAGNOSTIC = re.compile(r"^bands\.txt(?::(\d+))?: (?:warning|error): (.*)$")
RETLW = re.compile(r"retlw\s+0([0-9A-F]{2})h")
SHOWN = 12  # failures printed in full; the rest are counted by kind


def run(program, data):
    """Exit status, diagnostics (line or None, message) and the three tables' words."""
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "bands.txt"), "wb") as plan:
            plan.write(data)
        done = subprocess.run([program], cwd=folder, capture_output=True, timeout=60)
        tables = {}
        for point, name in enumerate(["min.inc", "mid.inc", "max.inc"]):
            path = os.path.join(folder, name)
            if os.path.exists(path):
                with open(path, encoding="latin-1") as table:
                    found = [int(byte, 16) for byte in RETLW.findall(table.read())]
                tables[point] = [int.from_bytes(bytes(found[i:i + 4]), "little")
                                 for i in range(0, len(found), 4)]
    stderr = done.stderr.decode("latin-1")
    diagnostics = []
    for line in stderr.splitlines():
        match = DIAGNOSTIC.match(line)
        diagnostics.append((int(match.group(1)) if match and match.group(1) else None,
                            match.group(2) if match else line))
    return done.returncode, stderr, diagnostics, tables


# ---------------------------------------------------------------- the fixes the tool names

NUMBER = r"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)"


def lines_of(data):
    return data.decode("latin-1").split("\n")


def edit(lines, number, change):
    """Applies change to the text of line `number`, keeping a CR before its LF."""
    if not 1 <= number <= len(lines):
        return
    line = lines[number - 1]
    cr = "\r" if line.endswith("\r") else ""
    lines[number - 1] = change(line[:len(line) - len(cr)]) + cr


def with_field(value):
    def change(line):
        start, end = plan_corpus.number_field(line, number_line(line) and "=" not in line)
        return line[:start] + value + line[end:]
    return change


def with_unit_word(unit):
    """The unit word after the line's number, written as unit (one is put there if none)."""
    def change(line):
        _, end = plan_corpus.number_field(line, number_line(line) and "=" not in line)
        word = re.match(r"([ \t]*\(?)([A-Za-z]+)", line[end:])
        if word and word.group(2).lower() in ("hz", "khz", "mhz"):
            return line[:end] + word.group(1) + unit + line[end + word.end():]
        return line[:end] + " " + unit + line[end:]
    return change


def number_line(line):
    return line[:1] in tuple("0123456789")


def replace_quoted(message, make):
    quoted = re.match(r"^'(.*?)' ", message)
    if not quoted:
        return None
    field = quoted.group(1)

    def change(line):
        # The quoted text is the line's number: after its "=", though a name may hold it too.
        head, equals, rest = line.partition("=")
        if equals and field in rest:
            return head + equals + rest.replace(field, make(field), 1)
        return line.replace(field, make(field), 1)
    return change


def blank_before_unit(field):
    at = re.search(r"[0-9.][^0-9.eE+-]", field)
    return field[:at.start() + 1] + " " + field[at.start() + 1:] if at else field


# The typographic dashes a "-" may be typed as, in UTF-8 read as latin-1 (lines_of).
TYPOGRAPHIC_DASHES = tuple(dash.encode("utf-8").decode("latin-1") for dash in "\u2212\u2013\u2014")


def plain_minus(line):
    return "-" + line[3:] if line.startswith(TYPOGRAPHIC_DASHES) else line


def band_first(line):
    head, equals, rest = line.partition("=")
    words = head.split()
    first = next((w for w in words if w[:1].isdigit()), None)
    if first is None:
        return line
    words.remove(first)
    return " ".join([first] + words) + equals + rest


def name_first(line):
    value, _, name = line.partition("=")
    return name.strip() + "=" + value.strip()


def listed_lines(text):
    """The line numbers of "lines 4-6, 9" or "line 4"."""
    numbers = []
    for run in text.split(" ", 1)[1].split(", "):
        first, _, last = run.partition("-")
        numbers += range(int(first), int(last or first) + 1)
    return numbers


def named_fixes(diagnostics):
    """The fixes named by the diagnostics, as (order, line, function of the lines list):
    conversions of the whole file first, then edits in lines, then insertions from the
    bottom up, then moves of lines 1 and 2."""
    fixes = []
    for line, message in diagnostics:
        if line is None:
            line = 0
        if "save the plan with CR LF or LF line ends" in message:
            fixes.append((0, 0, "cr"))
        if "save it as plain text" in message:
            fixes.append((0, 0, "utf16"))
        dashes = re.search(r"the line of dashes on line (\d+)", message)
        note = re.search(r"\(line (\d+), a note read as a frequency line", message)
        if dashes or note:
            target = int((dashes or note).group(1))
            fixes.append((1, target, lambda ls, t=target: edit(ls, t, lambda s: ";" + s)))
        elif 'start it with ";"' in message:
            fixes.append((1, line, lambda ls, t=line: edit(ls, t, lambda s: ";" + s)))
        if 'write the plain "-" sign' in message:
            fixes.append((1, line, lambda ls, t=line: edit(ls, t, plain_minus)))
        if "(start it in the first column)" in message:
            fixes.append((1, line, lambda ls, t=line: edit(ls, t, lambda s: s.lstrip(" \t"))))
        if "(a no-break space after the number: write a plain blank)" in message:
            fixes.append((1, line, lambda ls, t=line: edit(
                ls, t, lambda s: s.replace("\u00c2\u00a0", " ").replace("\u00e2\u0080\u00af", " "))))
        if "(put a blank before a unit)" in message or "(put a blank before the note)" in message:
            change = replace_quoted(message, blank_before_unit)
            if change:
                fixes.append((1, line, lambda ls, t=line, c=change: edit(ls, t, c)))
        if "(write decimals with a point)" in message:
            change = replace_quoted(message, lambda f: f.replace(",", "."))
            if change:
                fixes.append((1, line, lambda ls, t=line, c=change: edit(ls, t, c)))
        for value in re.findall(r"\bwrite " + NUMBER + r"(?=$|[ );?])", message):
            fixes.append((1, line, lambda ls, t=line, v=value: edit(ls, t, with_field(v))))
        for value, unit in re.findall(r"\bwrite " + NUMBER + r" (Hz|kHz|MHz)\b", message):
            fixes.append((1, line, lambda ls, t=line, u=unit: edit(ls, t, with_unit_word(u))))
        clock = re.search(r"is the clock " + NUMBER + r"\?", message)
        if clock:
            fixes.append((1, 1, lambda ls, v=clock.group(1): edit(ls, 1, with_field(v))))
        numbered = re.search(r"^(lines? [-0-9, ]+) start with a letter.*start each with its "
                             r"band's number, as in ([0-9]+) ", message)
        if numbered:
            for target in listed_lines(numbered.group(1)):
                fixes.append((1, target, lambda ls, t=target, n=numbered.group(2):
                              edit(ls, t, lambda s: n + " " + s)))
        if 'write the name before "=" and the frequency after it' in message:
            fixes.append((1, line, lambda ls, t=line: edit(ls, t, name_first)))
        if 'write "=" for the ":"' in message:
            fixes.append((1, line, lambda ls, t=line: edit(ls, t, lambda s: s.replace(":", "=", 1))))
        if "write its band first" in message:
            fixes.append((1, line, lambda ls, t=line: edit(ls, t, band_first)))
        if re.search(r'with the offset added \(a "\+" line before (it|them)\)', message):
            fixes.append((2, line, lambda ls, t=line: ls.insert(t - 1, "+")))
        if "(write offset=0 when there is none)" in message:
            fixes.append((2, 2, lambda ls: ls.insert(1, "offset=0")))
        if "are lines 1 and 2 swapped?" in message:
            fixes.append((3, 0, lambda ls: ls.__setitem__(slice(0, 2), [ls[1], ls[0]])))
        if "move the note on line 1 below line 2" in message:
            fixes.append((3, 0, lambda ls: ls.insert(2, ls.pop(0))))
    return fixes


def once(diagnostics):
    """The diagnostics, each message once: two that name one fix name it once."""
    seen = []
    for line, message in diagnostics:
        key = re.sub(r"^[0-9]+ VFO frequenc(y|ies) \(lines? [-0-9, ]+\)[^:]*", "", message)
        key = re.sub(r"^.*(are lines 1 and 2 swapped\?|move the note on line 1)", r"\1", key)
        if (line, key) not in seen and (None, key) not in seen:
            seen.append((line, key))
    return seen


def apply_fixes(data, fixes):
    for order, _, fix in fixes:
        if order == 0 and fix == "cr":
            data = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
        elif order == 0 and fix == "utf16":
            data = data.decode("utf-16").encode("utf-8")
    lines = lines_of(data)
    steps = [f for f in fixes if f[0] == 1] + sorted((f for f in fixes if f[0] == 2),
                                                     key=lambda f: -f[1])
    steps += [f for f in fixes if f[0] == 3]
    for _, _, fix in steps:
        fix(lines)
    return "\n".join(lines).encode("latin-1")


# ---------------------------------------------------------------- the judgements


def judge_correct(program, plan):
    code, stderr, _, tables = run(program, plan.data())
    if tables != plan.tables():
        return "wrong tables", f"exit {code}, {tables} != {plan.tables()}\n{stderr}"
    if code != 0 or stderr:
        return "not silent", stderr or f"exit {code}"
    return None


def judge_mistake(program, plan):
    code, stderr, diagnostics, tables = run(program, plan.data())
    told = {line for line, _ in diagnostics}
    at_line = told & set(plan.mistake_lines) or (plan.file_level and (None in told or 1 in told))
    if not diagnostics:
        return "silent", f"exit {code}"
    if not at_line:
        return "not told at its line", stderr
    fixes = named_fixes(once(diagnostics))
    if not fixes:
        return None
    fixed = apply_fixes(plan.data(), fixes)
    code, after, _, tables = run(program, fixed)
    if code != 0 or after:
        _, before, _, _ = run(program, plan.meant_data or b"")
        if shapes(before) == shapes(after):
            return "the fix named leaves what the plan meant is told", stderr
        return "the fix named leaves diagnostics", stderr + "  after the fix:\n" + (
            after or f"exit {code}")
    if tables != plan.tables():
        return "the fix named gives other tables", stderr + "  the fix gives:\n" + \
            fixed.decode("latin-1")
    return None


def judge_cookbook(program, recipe):
    name, text, vfos = recipe
    data = text.encode("ascii")
    code, stderr, _, tables = run(program, data)
    clock, _, entries = plan_corpus.read_plan(data)
    meant = [Fraction(v) for v in vfos]
    read = [vfo for _, vfo in entries]
    if len(read) != len(meant) or any(abs(r - m) > Fraction(1, 10 ** 6) for r, m in zip(read, meant)):
        return "the plan does not mean the VFO frequencies said", f"{[float(v) for v in read]}"
    if code != 0 or stderr:
        return "not silent", stderr or f"exit {code}"
    if tables != plan_corpus.tables_of(clock, read, plan_corpus.tool_word):
        return "wrong tables", str(tables)
    return None


def shapes(said):
    """What a misfire says, its numbers, fields and names left out, so that misfires of one
    cause count together."""
    kinds = []
    for line in said.splitlines():
        match = DIAGNOSTIC.match(line)
        text = match.group(2) if match else line
        text = re.sub(r"'[^']*'", "'_'", text)
        text = re.sub(r"[-+]?[0-9][\w.]*", "N", text)
        if text not in kinds:
            kinds.append(text)
    return kinds


def judge(args):
    mode, program, item = args
    try:
        return {"correct": judge_correct, "mistakes": judge_mistake,
                "cookbook": judge_cookbook}[mode](program, item)
    except subprocess.TimeoutExpired:
        return "hung", "no end after 60 s"


def rounding_note(plans):
    """How often the tool's arithmetic, which the tables are checked against, is one step
    from the exactly rounded word: said, not judged."""
    differ = total = 0
    for plan in plans:
        tool, exact = plan.tables(), plan.exact_tables()
        for point in range(3):
            for a, b in zip(tool[point], exact[point]):
                assert abs(a - b) <= 1, (plan.data(), a, b)
                total += 1
                differ += a != b
    print(f"{differ} of {total} words one step from the exactly rounded value")


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, mode = os.path.abspath(argv[1]), argv[2]
    count = int(argv[3]) if len(argv) > 3 else (1000 if mode == "correct" else 60)
    seed = int(argv[4]) if len(argv) > 4 else 31
    if mode == "correct":
        items = plan_corpus.correct_plans(count, seed)
        rounding_note(items)
        items = examples.CORRECT + items
    elif mode == "mistakes":
        items = examples.MISTAKES + plan_corpus.mistakes(count, seed)
        only = os.environ.get("VFO_CORPUS_KIND")
        items = [item for item in items if not only or item.kind == only]
    else:
        items = cookbook.RECIPES
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        verdicts = list(pool.map(judge, [(mode, program, item) for item in items], chunksize=8))
    by_kind = collections.Counter()
    shown = 0
    for item, verdict in zip(items, verdicts):
        if verdict is None:
            continue
        kind = getattr(item, "kind", None) or item[0]
        for said in shapes(verdict[1]) if mode == "correct" else [""]:
            by_kind[(kind, verdict[0], said)] += 1
        if shown < SHOWN:
            shown += 1
            print(f"--- {kind}: {verdict[0]}"
                  + (f" (mistake at line {item.mistake_lines})" if mode == "mistakes" else ""))
            data = item.data() if hasattr(item, "data") else item[1].encode()
            print(data.decode("latin-1").rstrip("\n"))
            print("  said:\n" + verdict[1].rstrip("\n"))
    for (kind, what, said), number in sorted(by_kind.items()):
        print(f"{number:5d}  {kind}: {what}" + (f": {said}" if said else ""))
    failed = sum(verdict is not None for verdict in verdicts)
    print(f"{len(items) - failed} of {len(items)} {mode} plans judged right")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
