"""What the README, the man page and docs/diagnostics.md each say about the same things: the
firmware routine and the messages, read from each document as text, so that a test can
compare them and the PIC test can assemble the routine as printed."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read(name):
    with open(os.path.join(ROOT, name), encoding="utf-8") as file:
        return file.read()


def roff_text(line):
    """A line of roff as a reader sees it: escapes made plain, requests dropped."""
    line = line.replace("\\-", "-").replace("\\&", "").replace("\\(mu", "×")
    line = line.replace("\\(di", "÷").replace("\\(lq", '"').replace("\\(rq", '"')
    line = line.replace("\\(dq", '"').replace("\\fB", "").replace("\\fI", "")
    line = line.replace("\\fP", "").replace("\\fR", "").replace("\\e", "\\")
    return line


def man_section(name):
    """The lines of a section of the man page, as roff."""
    lines = read("vfotables.1").splitlines()
    start = lines.index(f".SH {name}") + 1
    end = next((i for i in range(start, len(lines)) if lines[i].startswith(".SH ")), len(lines))
    return lines[start:end]


def readme_routine():
    """The README's firmware routine: its code block that jumps into a table."""
    blocks = re.findall(r"(?:^(?: {4}.*)?\n)+", read("README.md"), re.MULTILINE)
    routines = [block for block in blocks if "addwf   PCL, f" in block]
    if len(routines) != 1:
        raise ValueError(f"README.md: {len(routines)} code blocks with a computed jump, not 1")
    return [line[4:] for line in routines[0].strip("\n").splitlines()]


def man_routine():
    """The man page's firmware routine: its FIRMWARE section's example with the jump."""
    routines, block = [], None
    for line in man_section("FIRMWARE"):
        if line == ".nf":
            block = []
        elif line == ".fi":
            routines.append(block)
            block = None
        elif block is not None:
            block.append(roff_text(line))
    routines = [routine for routine in routines if any("addwf   PCL, f" in line for line in routine)]
    if len(routines) != 1:
        raise ValueError(f"vfotables.1: {len(routines)} routines with a computed jump, not 1")
    return routines[0]


def man_examples():
    """The man page's EXAMPLES section: each of its examples, as the reader sees its lines."""
    examples, block = [], None
    for line in man_section("EXAMPLES"):
        if line == ".nf":
            block = []
        elif line == ".fi":
            examples.append(block)
            block = None
        elif block is not None:
            block.append(roff_text(line))
    return examples


def quoted_parts(lines):
    """The runs of lines a quotation shows, a line "..." standing for what it leaves out."""
    parts = [[]]
    for line in lines:
        if line.strip() == "...":
            parts.append([])
        else:
            parts[-1].append(line)
    return [part for part in parts if part]


# A diagnostic line as the program writes it, and its message alone.
DIAGNOSTIC = re.compile(r"^(?:[\w.-]+|vfotables):(?:\d+:)? (?:warning|error): (.*)$")


def message(text):
    """The message of a diagnostic quoted in a document: without its file, line and kind,
    and without a leading "..." that marks a part of one."""
    match = DIAGNOSTIC.match(text)
    text = match.group(1) if match else text
    return text[4:] if text.startswith("... ") else text


def diagnostics_md_messages():
    """The messages docs/diagnostics.md lists: the quoted text in every table column that
    says what the tool says."""
    messages = []
    for table in re.findall(r"(?:^\|.*\|\n)+", read("docs/diagnostics.md"), re.MULTILINE):
        rows = [re.split(r"(?<!\\)\|", row)[1:-1] for row in table.splitlines()]
        columns = [i for i, name in enumerate(rows[0]) if "says" in name]
        for row in rows[2:]:
            for i in columns:
                messages += [message(quoted) for quoted in re.findall(r"`([^`]+)`", row[i])]
    return messages


def diagnostics_md_examples():
    """The example messages docs/diagnostics.md gives beside each message's general form."""
    examples = []
    for table in re.findall(r"(?:^\|.*\|\n)+", read("docs/diagnostics.md"), re.MULTILINE):
        rows = [re.split(r"(?<!\\)\|", row)[1:-1] for row in table.splitlines()]
        columns = [i for i, name in enumerate(rows[0]) if "example" in name]
        for row in rows[2:]:
            for i in columns:
                examples += [message(quoted) for quoted in re.findall(r"`([^`]+)`", row[i])]
    return examples


def found_in(part_message, messages):
    """Whether a message as a document quotes it, "..." standing for what it leaves out, is
    part of one of messages."""
    parts = [part.strip() for part in part_message.split("...") if part.strip()]
    for whole in messages:
        at = 0
        for part in parts:
            at = whole.find(part, at)
            if at < 0:
                break
            at += len(part)
        else:
            return True
    return False


def man_messages():
    """The messages the man page's DIAGNOSTICS section lists: the italic tag of each entry."""
    lines = man_section("DIAGNOSTICS")
    tags = [lines[i + 1] for i in range(len(lines) - 1) if lines[i] == ".TP"]
    messages = []
    for tag in tags:
        match = re.fullmatch(r'\.I "(.*)"', tag)
        if match:
            messages.append(message(roff_text(match.group(1))))
    return messages


def quoted_diagnostics(name, text):
    """The diagnostic lines a document shows as examples, with the place they stand."""
    found = []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if DIAGNOSTIC.match(line) or re.fullmatch(r"`[^`]*`", line):
            line = line.strip("`")
            if DIAGNOSTIC.match(line):
                found.append((f"{name}:{number}", message(line)))
    return found


def plain_c_text(literal):
    """A C string literal's text with its escapes made plain: \\xHH as that byte, so that
    UTF-8 written as bytes ("\\xC2\\xA0") reads as its character."""
    return re.sub(rb'\\x([0-9A-Fa-f]{2})|\\(.)',
                  lambda m: bytes([int(m.group(1), 16)]) if m.group(1) else m.group(2),
                  literal.encode()).decode()


def message_table():
    """The table of words, src/core/messages.def with the parts it includes, as (name,
    severity, form, example) rows: the C string literals of each row joined and their escapes
    made plain."""
    text = re.sub(r'^#include "(core/\w+\.def)"$', lambda part: read("src/" + part.group(1)),
                  read("src/core/messages.def"), flags=re.MULTILINE)
    literals = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'
    rows = []
    for row in re.finditer(r"^MESSAGE\((\w+),\s*k(\w+),\s*" + literals + r",\s*" + literals + r"\)",
                           text, re.MULTILINE):
        name, severity, form, example = row.groups()
        joined = [plain_c_text("".join(re.findall(r'"((?:[^"\\]|\\.)*)"', part)))
                  for part in (form, example)]
        rows.append((name, severity.lower(), joined[0], joined[1]))
    return rows


# The header of docs/diagnostics.md's lists of the table of words.
MESSAGE_LIST_HEADER = "| message | severity | example |"


def diagnostics_md_message_rows():
    """The rows of docs/diagnostics.md's lists of the table of words, in order, as (form,
    severity, example)."""
    rows = []
    for table in re.findall(r"(?:^\|.*\|\n)+", read("docs/diagnostics.md"), re.MULTILINE):
        lines = table.splitlines()
        if lines[0] != MESSAGE_LIST_HEADER:
            continue
        for line in lines[2:]:
            row = re.fullmatch(r"\| `([^`]*)` \| (\w+) \| `([^`]*)` \|", line)
            rows.append(row.groups() if row else (line, "", ""))
    return rows
