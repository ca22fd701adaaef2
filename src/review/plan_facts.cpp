#include "review/plan_facts.h"

#include <algorithm>
#include <cmath>

#include "bandplan/plan_bytes.h"
#include "review/diagnostics.h"
#include "review/plan_words.h"

namespace {

// A line of a plan whose first word holds a digit, though it reads as a note, and how
// surely: 2 for words of prose after its number, without "=" ("73 de the builder"), or any
// word where the plan's other frequency lines have "="; 1 for a unit word among the words
// before its "=", and no band named there ("30 MHz TCXO x 6 = 180 MHz"); else 0.
int ReadsAsANote(const LineRead& line, bool others_have_equals) {
  bool unit = false;
  int prose = 0;
  bool commented = false;  // words after a ";" are the line's comment, as meant
  for (const std::string& word : WordsOf(line.name)) {
    if (IsBandWord(word)) return 0;
    unit = unit || IsUnitWord(word);
    commented = commented || word.front() == ';';
    prose += IsLetter(word.front()) && !IsUnitWord(word) && !commented ? 1 : 0;
  }
  if (!line.has_equals && (prose >= 2 || (prose >= 1 && others_have_equals))) return 2;
  // Without an "=", a unit word is the frequency's own ("0.06 MHz").
  return unit && line.has_equals ? 1 : 0;
}

// A line with a word of prose in its name and a first word no other line has, where the
// other frequency lines name their bands in whole bands of 3 ("2 m transverter later,
// step=10 Hz" among 160m, 80m and 20m): a note, since the names leave no place for it.
bool OutsideTheNamedBands(const Reading& reading, const LineRead& note) {
  bool prose = false;
  for (const std::string& word : WordsOf(note.name)) {
    if (IsBandWord(word)) return false;
    prose = prose || (IsLetter(word.front()) && !IsUnitWord(word));
  }
  const std::string own = BandKey(note.name);
  if (!prose || own.empty()) return false;
  std::string key;
  std::size_t run = 0;
  int runs = 0;
  for (const LineRead& line : reading.lines) {
    if (line.kind != LineKind::kFrequency || &line == &note) continue;
    const std::string next = line.has_equals ? BandKey(line.name) : std::string();
    if (next.empty() || next == own) return false;
    if (next == key) {
      ++run;
      continue;
    }
    if (run % kPoints != 0) return false;
    key = next;
    run = 1;
    ++runs;
  }
  // A 25th frequency line ends the reading: the last band's line the reading never kept.
  return runs >= 2 && (run + (reading.extra_frequency_line != 0 ? 1 : 0)) % kPoints == 0;
}

// A comment kept by the reader that looks like a frequency line: indented before a digit or
// a point, or starting with a letter.
bool LooksLikeAFrequencyLine(const LineRead& line) {
  return IsLetter(line.first) || IsDigit(line.first_visible) || line.first_visible == '.';
}

bool ReadsAsWritten(const LineRead& line) { return line.field.plain() && line.field.has_digits; }

// The clock and the offset each what it is in the unit its word names, and those two units
// differ: two units in one plan, whatever the numbers make of them. (A word its number is
// nothing in, as "125000000 MHz", is left over from an edit, not a unit.)
bool WordsDisagree(const Reading& plan) {
  const int clock_word = UnitNamed(plan.clock.field.unit_word);
  const int offset_word = UnitNamed(plan.offset.field.unit_word);
  const double offset = plan.table.IfOffset;
  return clock_word != kNoUnit && offset_word != kNoUnit && clock_word != offset_word &&
         offset != 0 && PlausibleClock(plan.table.RefClock * UnitFactor(clock_word)) &&
         PlausibleOffset(offset * UnitFactor(offset_word));
}

bool Consistent(const Reading& plan) {
  const BandTable& table = plan.table;
  const double clock = table.RefClock;
  if (!plan.complete || !(clock > 0) || !ReadsAsWritten(plan.clock) ||
      !ReadsAsWritten(plan.offset)) {
    return false;
  }
  for (const LineRead& line : plan.lines) {
    if (line.kind == LineKind::kFrequency && !ReadsAsWritten(line)) return false;
  }
  const auto count = static_cast<std::size_t>(table.EntryCount);
  for (std::size_t i = 0; i < count; ++i) {
    const double vfo = table.VfoFreq[i];
    if (!InRange(vfo, clock) || vfo > clock / 2) return false;
    if (PointOf(i) == kPoints &&
        !InOrder(table.InputFreq[i - 2], table.InputFreq[i - 1], table.InputFreq[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

PlanFacts::PlanFacts(const Reading& plan)
    : reading(plan), table(plan.table), count(static_cast<std::size_t>(plan.table.EntryCount)) {
  if (plan.clock.number != 0) clock = WrittenOf(plan.clock);
  if (plan.offset.number != 0) offset = WrittenOf(plan.offset);
  for (const LineRead& line : plan.lines) {
    if (line.kind == LineKind::kFrequency) {
      entries[line.entry] = WrittenOf(line);
      entry_lines[line.entry] = &line;
      misread[line.entry] = !line.field.has_digits || line.field.fault != 0;
    } else if (line.kind == LineKind::kComment) {
      if (first_lookalike == 0 && LooksLikeAFrequencyLine(line)) first_lookalike = line.number;
    } else if (line.dashes && dashes_line == 0) {
      dashes_line = line.number;
    }
  }
  const std::vector<double> frequencies(table.InputFreq.begin(),
                                        table.InputFreq.begin() + table.EntryCount);
  std::vector<double> named(frequencies.size());
  for (std::size_t i = 0; i < count; ++i) named[i] = NamedHertz(entry_lines[i]->name);
  unit = PlanUnitOf(table.RefClock, frequencies, UnitNamed(plan.clock.field.unit_word),
                    UnitNamed(plan.offset.field.unit_word), named);
  note_line = NoteReadAsFrequency(plan);
  numbers_fit = Consistent(plan);
  unit_words_disagree = WordsDisagree(plan);
  consistent = numbers_fit && !unit_words_disagree;
}

bool InOrder(double a, double b, double c) {
  return (a <= b && b <= c) || (c <= b && b <= a && a <= 0);
}

WrittenNumber WrittenOf(const LineRead& line) {
  const NumberScan& field = line.field;
  if (field.plain() && field.has_digits && field.written.size() <= 24) {
    return {line.value, field.written, field.WrittenDecimals(), line.number};
  }
  return {line.value, Shown(line.value), ShownDecimals(line.value), line.number};
}

std::int64_t NoteReadAsFrequency(const Reading& reading) {
  const int count = reading.table.EntryCount;
  if (reading.extra_frequency_line == 0 && count % kPoints == 0) return 0;
  int with_equals = 0;
  for (const LineRead& line : reading.lines) {
    with_equals += line.kind == LineKind::kFrequency && line.has_equals ? 1 : 0;
  }
  // An indented frequency line, a comment, may be what the count lacks.
  int indented = 0;
  for (const LineRead& line : reading.lines) {
    indented += line.kind == LineKind::kComment && IsBlank(line.first) &&
                        (IsDigit(line.first_visible) || line.first_visible == '.')
                    ? 1
                    : 0;
  }
  const bool indented_explains = indented > 0 && (count + indented) % kPoints == 0;
  std::int64_t surest = 0;
  int sureness = 0;
  for (const LineRead& line : reading.lines) {
    if (line.kind != LineKind::kFrequency) continue;
    const int sure = std::max(ReadsAsANote(line, with_equals > 0),
                              OutsideTheNamedBands(reading, line) ? 2 : 0);
    if (sure > sureness) {
      surest = line.number;
      sureness = sure;
    }
  }
  // Only prose is surer than a line that lost its place by a blank.
  return indented_explains && sureness < 2 ? 0 : surest;
}

const char* const kPointNames[3] = {"lower", "middle", "upper"};

std::string EntryName(std::size_t i) {
  return Worded<Message::kEntryName>(std::to_string(BandOf(i)), kPointNames[PointOf(i) - 1]);
}

int OrderOf(std::size_t i) { return (PointOf(i) - 1) * kEntries + static_cast<int>(i) + 1; }

std::string LinesList(const std::vector<std::int64_t>& lines) {
  std::string list;
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    while (j + 1 < lines.size() && lines[j + 1] == lines[j] + 1) ++j;
    if (!list.empty()) list += ", ";
    list += std::to_string(lines[i]);
    if (j > i) list += "-" + std::to_string(lines[j]);
    i = j + 1;
  }
  return lines.size() == 1 ? Worded<Message::kOneLine>(list) : Worded<Message::kLines>(list);
}

std::vector<std::int64_t> LinesOf(const PlanFacts& facts, std::size_t first, std::size_t end) {
  std::vector<std::int64_t> lines;
  for (std::size_t i = first; i < end; ++i) lines.push_back(facts.entries[i].line);
  return lines;
}

bool InRange(double vfo, double clock) { return vfo >= 0 && vfo < clock - clock / 8589934592.0; }

bool AllInRange(const PlanFacts& facts, const EntryFlags& explained, double clock, double offset,
                bool all_add) {
  for (std::size_t i = 0; i < facts.count; ++i) {
    if (explained[i]) continue;
    const bool add = all_add || facts.entry_lines[i]->adds;
    const double vfo = facts.entries[i].value + (add ? offset : -offset);
    if (!InRange(vfo, clock) || vfo > clock / 2) return false;
  }
  return true;
}

bool ADigitLeftOutOfTheClockFits(const PlanFacts& facts, const EntryFlags& explained) {
  const double clock = facts.table.RefClock;
  if (!(clock > 0)) return false;
  double largest = 0.999 * std::pow(10.0, std::floor(std::log10(clock)) + 2);
  if (facts.unit != kNoUnit) {
    const double scale = UnitFactor(facts.unit);
    largest = std::min(largest, LargestPlausibleClock() / scale);
    if (!PlausibleClock(largest * scale)) return false;
  }
  return AllInRange(facts, explained, largest, facts.table.IfOffset);
}

std::string Rescaled(const WrittenNumber& number, double factor) {
  const int shift = static_cast<int>(std::lround(std::log10(factor)));
  return ShownWithDecimals(number.value * factor, std::max(0, number.decimals - shift));
}

std::string UnitExample(const PlanFacts& facts, const EntryFlags& explained, int unit) {
  for (std::size_t i = 0; i < facts.count; ++i) {
    if (!explained[i] && InAReceiversRange(facts.entries[i].value * UnitFactor(unit))) {
      return Worded<Message::kInUnitAsOnLine>(UnitName(unit), facts.entries[i].text,
                                              std::to_string(facts.entries[i].line));
    }
  }
  return Worded<Message::kInUnit>(UnitName(unit));
}
