"""Hand-written plans that explain a rule, judged with the generated ones."""
import plan_corpus


def plan(lines, clock, offset, entries, kind="correct", mistake_lines=()):
    made = plan_corpus.Plan()
    made.lines, made.clock, made.offset = lines, clock, offset
    made.entries = entries
    made.kind, made.mistake_lines = kind, list(mistake_lines)
    made.meant_data = None
    return made


BANDS_160_80 = [("1810", True), ("1905", True), ("2000", True),
                ("3500", True), ("3650", True), ("3800", True)]

CORRECT = [
    # VFO = IF - signal: the band's frequencies written negative after "+" descend
    plan(["clock=125000 kHz", "offset=9000 kHz", "+", "80m low=-3500", "80m mid=-3650",
          "80m high=-3800"], "125000", "9000", [("-3500", True), ("-3650", True), ("-3800", True)],
         kind="example: VFO = IF - signal"),
    # names that never repeat group nothing
    plan(["clock=125000 kHz", "offset=0", "1m=1810", "2m=1905", "3m=2000"], "125000", "0",
         [("1810", False), ("1905", False), ("2000", False)], kind="example: 1m, 2m, 3m"),
]

MISTAKES = [
    # a band whose lines start with a letter is lost, and 80 m becomes band 1
    plan(["clock=125000 kHz", "offset=9000 kHz", "+", "Band 1 low=1810", "Band 1 mid=1905",
          "Band 1 high=2000", "80m low=3500", "80m mid=3650", "80m high=3800"],
         "125000", "9000", BANDS_160_80, kind="example: Band 1 low=1810",
         mistake_lines=[4, 5, 6]),
    # a decimal comma and another unit on one line: 12500 kHz meant
    plan(["clock=12,5 MHz", "offset=0", "160m low=1810", "160m mid=1905", "160m high=2000"],
         "12500", "0", [("1810", False), ("1905", False), ("2000", False)],
         kind="example: clock=12,5 MHz", mistake_lines=[1]),
]
