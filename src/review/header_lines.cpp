#include "review/header_lines.h"

#include <string>

#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"
#include "review/number_hints.h"
#include "review/plan_words.h"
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
  diagnostics.AddExpectedFailure(0, Worded<Message::kUtf16>(), -1);
  return true;
}

// A plan saved by a word processor, a web page or a mail program starts its first line with
// their markup, and its lines carry that markup into every number: told once, and alone
// where the markup reaches every line.
bool SaidNotPlainText(const LineRead& line, const LineRead& next, bool& alone,
                      Diagnostics& diagnostics) {
  std::string start = line.name.rfind("\xEF\xBB\xBF", 0) == 0 ? line.name.substr(3) : line.name;
  for (char& c : start) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  std::string kind;
  if (start.rfind("{\\rtf", 0) == 0) {
    kind = Worded<Message::kRtfDocument>();
    alone = true;
  } else if (start.rfind("<html", 0) == 0 || start.rfind("<!doctype html", 0) == 0) {
    kind = Worded<Message::kHtmlPage>();
  } else if (start.rfind("> ", 0) == 0 || (start.rfind(">", 0) == 0 && next.first == '>')) {
    kind = Worded<Message::kQuotedMessage>();
    alone = true;
  } else {
    return false;
  }
  const std::string message = Worded<Message::kNotPlainText>(kind);
  if (alone) {
    diagnostics.AddExpectedFailure(1, message, -1);
  } else {
    diagnostics.Add(1, message);
  }
  return true;
}

// A note written above the clock line pushes the clock to line 2, where it is the offset.
bool NoteAboveClock(const PlanFacts& facts) {
  const LineRead& clock = facts.reading.clock;
  const LineRead& offset = facts.reading.offset;
  if (clock.field.has_digits || !offset.in_file || !offset.field.has_digits) return false;
  return NamesTheClock(offset.name);
}

// Whether the clock or the offset with its letters read as digits ("125OOO") is plausible in
// the plan's unit and gives every VFO frequency its word: what the plan needs of it, where
// it has no band-mates to compare with.
bool LettersMeantFit(const PlanFacts& facts, const LineRead& line, bool is_clock) {
  if (line.field.digit_letter == 0 || facts.unit == kNoUnit) return false;
  const double meant = ParseNumber(line.field.meant).value;
  const double hertz = meant * UnitFactor(facts.unit);
  if (is_clock) {
    return PlausibleClock(hertz) && AllInRange(facts, {}, meant, facts.table.IfOffset);
  }
  return meant != 0 && PlausibleOffset(hertz) &&
         AllInRange(facts, {}, facts.table.RefClock, meant);
}

// What is told of the header line `line`, the clock or the offset.
HeaderTold ReviewHeader(const PlanFacts& facts, const LineRead& line, bool note_above_clock,
                        Diagnostics& diagnostics) {
  HeaderTold told;
  if (line.number == 0) return told;  // its number ended the run before it was read
  const bool is_clock = line.kind == LineKind::kClock;
  const double value = line.value;
  const WrittenNumber& written = is_clock ? facts.clock : facts.offset;
  if (is_clock && SaidUtf16(line, diagnostics)) {
    told.quiet = true;
    return told;
  }
  bool alone = false;
  if (is_clock && SaidNotPlainText(line, facts.reading.offset, alone, diagnostics) && alone) {
    told.quiet = true;
    return told;
  }
  if (!line.in_file) {
    if (is_clock) {
      diagnostics.AddExpectedFailure(0, Worded<Message::kPlanEmpty>(), -1);
      told.quiet = true;
    } else if (facts.reading.clock.lone_cr) {
      diagnostics.Add(1, Worded<Message::kLoneCrLineEnds>());
      told.only_clock_line = true;
    } else {
      diagnostics.Add(0, Worded<Message::kOnlyClockLine>());
      told.only_clock_line = true;
    }
    return told;
  }
  if (is_clock && note_above_clock) {
    const LineRead& offset = facts.reading.offset;
    diagnostics.AddExpectedFailure(
        1, Worded<Message::kNoteAboveClock>(Quoted(offset.name + "=" + offset.field.written)), -1);
    return told;
  }
  if (!is_clock && note_above_clock) return told;
  const bool letters_fit = LettersMeantFit(facts, line, is_clock);
  const std::string letters = letters_fit ? LettersForDigits(line, {}, true) : "";
  if (!line.field.has_digits && !letters.empty()) {
    if (is_clock) {
      diagnostics.AddExpectedFailure(1, letters, -1);
    } else {
      diagnostics.Add(line.number, letters);
    }
    return told;
  }
  if (!line.field.has_digits) {
    if (is_clock) {
      const std::string what = line.empty        ? Worded<Message::kClockLineEmpty>()
                               : line.has_equals ? Worded<Message::kClockLineWithoutNumber>()
                                                 : Worded<Message::kClockLineWithoutEquals>();
      diagnostics.AddExpectedFailure(1, what, -1);
    } else {
      const std::string what = line.empty        ? Worded<Message::kOffsetLineEmpty>()
                               : line.has_equals ? Worded<Message::kOffsetLineWithoutNumber>()
                                                 : Worded<Message::kOffsetLineWithoutEquals>();
      diagnostics.Add(line.number, what);
    }
    return told;
  }
  // A file of CR line ends is told as such, not as the clock's field running on.
  if (line.field.fault != 0 && !(line.lone_cr && !facts.reading.offset.in_file)) {
    const std::string meant = is_clock ? ClockMeant(facts) : "";
    const std::string glued = is_clock ? ClockGluedUnitMeant(facts) : "";
    const std::string field = Quoted(line.field.written);
    diagnostics.Add(
        line.number,
        !meant.empty() ? Worded<Message::kNotAPlainNumberClockUnit>(field, Shown(value), meant)
        : !glued.empty()
            ? Worded<Message::kNotAPlainNumberClockUnitGlued>(field, Shown(value), glued,
                                                              UnitName(facts.unit))
        : is_clock && ClockWithAPointTooLow(facts)
            ? Worded<Message::kNotAPlainNumberClockUnitUnknown>(field, Shown(value))
            : NotAPlainNumber(line, {}, letters_fit));
  }
  if (IsDigit(line.first)) {
    diagnostics.Add(line.number,
                    is_clock ? Worded<Message::kClockLineLooksLikeFrequency>(written.text)
                             : Worded<Message::kOffsetLineLooksLikeFrequency>(written.text));
  }
  if (is_clock && value == 0) diagnostics.AddExpectedFailure(1, Worded<Message::kClockZero>(), -1);
  if (is_clock && value < 0) {
    diagnostics.AddExpectedFailure(1, Worded<Message::kClockBelowZero>(), -1);
  }
  return told;
}

}  // namespace

HeaderTold ReviewHeaderLines(const PlanFacts& facts, Diagnostics& diagnostics) {
  const bool note_above_clock = NoteAboveClock(facts);
  const HeaderTold clock =
      ReviewHeader(facts, facts.reading.clock, note_above_clock, diagnostics);
  if (clock.quiet) return clock;
  return ReviewHeader(facts, facts.reading.offset, note_above_clock, diagnostics);
}

void ReviewClockLine(const Reading& reading, Diagnostics& diagnostics) {
  const PlanFacts facts(reading);
  ReviewHeader(facts, reading.clock, NoteAboveClock(facts), diagnostics);
  // A file of CR line ends is line 1 alone, its clock's field running on: what a run says of
  // it, it says of line 1, where the offset is reviewed.
  if (reading.clock.lone_cr && !reading.offset.in_file) {
    ReviewHeader(facts, reading.offset, false, diagnostics);
  }
}
