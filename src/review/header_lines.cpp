#include "review/header_lines.h"

#include <string>

#include "bandplan/plan_bytes.h"
#include "review/number_hints.h"
#include "review/review.h"
#include "review/unit_mistakes.h"

namespace {

// Before anything else, a plan saved as UTF-16 is told once and alone: every line of it
// would otherwise give a mistake of its own.
bool SaidUtf16(const LineRead& line, Diagnostics& diagnostics) {
  const auto first = static_cast<unsigned char>(line.first);
  const auto second = static_cast<unsigned char>(line.second);
  const bool byte_order_mark =
      (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
  const bool every_other_nul = line.has_second && (first == 0) != (second == 0);
  if (!byte_order_mark && !every_other_nul) return false;
  diagnostics.AddExpectedFailure(
      0,
      "the file is UTF-16 text, which is not read: save it as plain text (ANSI or "
      "UTF-8)",
      -1);
  return true;
}

// A note written above the clock line pushes the clock to line 2, where it is the offset.
bool NoteAboveClock(const PlanFacts& facts) {
  const LineRead& clock = facts.reading.clock;
  const LineRead& offset = facts.reading.offset;
  if (clock.field.has_digits || !offset.in_file || !offset.field.has_digits) return false;
  std::string name;
  for (const char c : offset.name) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (const char* word : {"clock", "ref", "xtal", "osc"}) {
    if (name.find(word) != std::string::npos) return true;
  }
  return false;
}

// What is told of the header line `line`, "clock" or "offset".
HeaderTold ReviewHeader(const PlanFacts& facts, const LineRead& line, const std::string& name,
                        bool note_above_clock, Diagnostics& diagnostics) {
  HeaderTold told;
  if (line.number == 0) return told;  // its number ended the run before it was read
  const bool is_clock = line.kind == LineKind::kClock;
  const double value = line.value;
  const WrittenNumber& written = is_clock ? facts.clock : facts.offset;
  if (is_clock && SaidUtf16(line, diagnostics)) {
    told.quiet = true;
    return told;
  }
  if (!line.in_file) {
    if (is_clock) {
      diagnostics.AddExpectedFailure(
          0,
          "the plan is empty: it needs a clock line, an offset line and 24 "
          "frequency lines, so no tuning word can be computed",
          -1);
      told.quiet = true;
    } else if (facts.reading.clock.lone_cr) {
      diagnostics.Add(
          1,
          "the lines end in CR alone, as some old editors save them, and a line ends at LF: "
          "the whole file is read as line 1, the clock line, and all 24 entries are written "
          "as 0; save the plan with CR LF or LF line ends");
      told.only_clock_line = true;
    } else {
      diagnostics.Add(0,
                      "the plan has only its clock line: the offset is 0, and all 24 entries are "
                      "written as 0");
      told.only_clock_line = true;
    }
    return told;
  }
  if (is_clock && note_above_clock) {
    diagnostics.AddExpectedFailure(
        1,
        "line 1 is always the clock, but it holds no number, so the clock is 0 and "
        "line 2 (" +
            Quoted(facts.reading.offset.name + "=" + facts.reading.offset.field.written) +
            ") is read as the offset: move the note on line 1 below line 2, or start "
            "the plan with its clock line",
        -1);
    return told;
  }
  if (!is_clock && note_above_clock) return told;
  const std::string always = "line " + std::to_string(line.number) + " is always the " + name;
  const std::string if_none = is_clock ? "" : " (write offset=0 when there is none)";
  if (!line.field.has_digits) {
    const std::string what = line.empty        ? "the " + name + " line is empty"
                             : line.has_equals ? "no number after \"=\" on the " + name + " line"
                                               : "no \"=\" on the " + name + " line";
    if (is_clock) {
      diagnostics.AddExpectedFailure(
          1, what + "; the clock is 0, so no tuning word can be computed", -1);
    } else {
      diagnostics.Add(line.number, what + "; the offset is 0; " + always + if_none);
    }
    return told;
  }
  // A file of CR line ends is told as such, not as the clock's field running on.
  if (line.field.fault != 0 && !(line.lone_cr && !facts.reading.offset.in_file)) {
    const std::string meant = is_clock ? ClockMeant(facts) : "";
    diagnostics.Add(line.number,
                    meant.empty() ? NotAPlainNumber(line)
                                  : Quoted(line.field.written) + " is not a plain number; read as " +
                                        Shown(value) +
                                        " (with a point for the comma, a clock in another unit "
                                        "than the frequencies: write " + meant + ")");
  }
  if (IsDigit(line.first)) {
    diagnostics.Add(line.number, "this looks like a frequency line, but " + always + ": the " +
                                     name + " is " + written.text + if_none);
  }
  if (is_clock && value == 0) {
    diagnostics.AddExpectedFailure(1, "the clock is 0, so no tuning word can be computed", -1);
  }
  if (is_clock && value < 0) {
    diagnostics.AddExpectedFailure(
        1, "the clock is below 0, so no VFO frequency above 0 has a tuning word", -1);
  }
  return told;
}

}  // namespace

HeaderTold ReviewHeaderLines(const PlanFacts& facts, Diagnostics& diagnostics) {
  const bool note_above_clock = NoteAboveClock(facts);
  const HeaderTold clock =
      ReviewHeader(facts, facts.reading.clock, "clock", note_above_clock, diagnostics);
  if (clock.quiet) return clock;
  return ReviewHeader(facts, facts.reading.offset, "offset", note_above_clock, diagnostics);
}

void ReviewClockLine(const Reading& reading, Diagnostics& diagnostics) {
  const PlanFacts facts(reading);
  ReviewHeader(facts, reading.clock, "clock", NoteAboveClock(facts), diagnostics);
}
