#include "review/comments_meant_as_lines.h"

#include <string>
#include <vector>

#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"
#include "core/failure.h"
#include "review/plan_words.h"

namespace {

std::string Lowered(const std::string& text) {
  std::string lower;
  for (const char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower;
}

// A line name as a key: its words, lowered, one blank apart.
std::string NameKey(const std::string& name) {
  std::string key;
  for (const std::string& word : WordsOf(name)) key += (key.empty() ? "" : " ") + Lowered(word);
  return key;
}

// The name of a band's line less the word of its point: "band 1" of "Band 1 low".
std::string BandOfName(const std::string& name) {
  static const char* const kPointWords[] = {
      "low", "mid", "high", "lo", "hi", "min", "max", "lower", "middle", "upper", "start",
      "centre", "center", "end", "unten", "mitte", "oben", "bas", "milieu", "haut"};
  std::string key;
  for (const std::string& word : WordsOf(name)) {
    const std::string lower = Lowered(word);
    bool point = false;
    for (const char* p : kPointWords) point = point || lower == p;
    if (!point) key += (key.empty() ? "" : " ") + lower;
  }
  return key;
}

// The number a comment would carry, were it read: the reader converts only what it stores.
double ValueOf(const LineRead& line) {
  try {
    return ParseNumber(line.field).value;
  } catch (const Failure&) {
    return 0;  // too large for a double: no frequency
  }
}

// Line 1 and line 2 are the clock and the offset: another line of that name is a comment.
bool SaidSecondHeader(const PlanFacts& facts, const LineRead& line, Diagnostics& diagnostics) {
  const std::string key = NameKey(line.name);
  for (const bool clock : {true, false}) {
    const LineRead& header = clock ? facts.reading.clock : facts.reading.offset;
    const char* name = clock ? "clock" : "offset";
    // Line 2 named the clock, as where a note above the clock line pushed it there, is told
    // as such.
    if (NameKey(header.name) == (clock ? "offset" : "clock")) continue;
    if (key != name && key != NameKey(header.name)) continue;
    if (ValueOf(line) == header.value || !line.field.plain()) return true;
    const WrittenNumber& value = clock ? facts.clock : facts.offset;
    const std::string said = value.text.empty() ? "0" : value.text;
    diagnostics.Add(line.number, clock ? Worded<Message::kSecondClockLine>(said)
                                       : Worded<Message::kSecondOffsetLine>(said));
    return true;
  }
  return false;
}

// A comment that starts with a letter and reads as a frequency line: a plain number after
// its "=".
bool ReadsAsAFrequencyLine(const LineRead& line) {
  return IsLetter(line.first) && line.field.plain() && line.field.has_digits;
}

// A name with a band word ("low 160m") is told on its own line, with its fix.
bool NamesABand(const LineRead& line) {
  for (const std::string& word : WordsOf(line.name)) {
    if (IsBandWord(word)) return true;
  }
  return false;
}

// "low 4)", "b1m", "Band 1 low": one word's letters, then the digit a frequency line's name
// starts with. A note's name ("Step", "BFO", "DDS clock") has no digit there.
bool NumberedAfterAWord(const std::string& name) {
  std::size_t at = 0;
  while (at < name.size() && IsLetter(name[at])) ++at;
  while (at < name.size() && IsBlank(name[at])) ++at;
  return at < name.size() && IsDigit(name[at]);
}

// Three such lines, in order, read as a band when they group by one band name, or when
// each is a frequency line's name behind a word and they stand where a band starts. Names
// that differ on each line are no evidence of their own.
bool ReadAsABand(const LineRead* const* lines, bool at_band_start) {
  const LineRead& a = *lines[0];
  const LineRead& b = *lines[1];
  const LineRead& c = *lines[2];
  const std::string band = BandOfName(a.name);
  const bool grouped = band == BandOfName(b.name) && band == BandOfName(c.name);
  const bool numbered = at_band_start && NumberedAfterAWord(a.name) &&
                        NumberedAfterAWord(b.name) && NumberedAfterAWord(c.name);
  return (grouped || numbered) && InOrder(ValueOf(a), ValueOf(b), ValueOf(c));
}

// Of such lines in a row, the bands they end in are bands left out of the tables; lines
// before those are notes ("Step=10 Hz" above a band).
void SayLetterFirstBands(const std::vector<const LineRead*>& lines,
                         std::size_t entries_before, bool frequencies_after,
                         Diagnostics& diagnostics) {
  std::size_t start = lines.size();
  while (start >= kPoints &&
         ReadAsABand(&lines[start - kPoints], entries_before % kPoints == 0)) {
    start -= kPoints;
  }
  for (std::size_t first = start; first < lines.size(); first += kPoints) {
    const bool told_apart = NamesABand(*lines[first]) && NamesABand(*lines[first + 1]) &&
                            NamesABand(*lines[first + 2]);
    if (told_apart) continue;
    std::vector<std::int64_t> numbers;
    for (std::size_t i = first; i < first + kPoints; ++i) numbers.push_back(lines[i]->number);
    const std::string band_number =
        std::to_string(entries_before / kPoints + (first - start) / kPoints + 1);
    const std::string example = band_number + " " + lines[first]->name + "=" +
                                lines[first]->field.written;
    diagnostics.Add(numbers[0], frequencies_after
                                    ? Worded<Message::kLetterFirstBandShifts>(LinesList(numbers),
                                                                              example)
                                    : Worded<Message::kLetterFirstBandLeftOut>(LinesList(numbers),
                                                                               example));
  }
}

}  // namespace

void ReviewCommentsMeantAsLines(const PlanFacts& facts, Diagnostics& diagnostics) {
  std::vector<const LineRead*> run;  // letter-first lines that read as frequency lines
  std::size_t entries_before = 0;
  std::size_t entries = 0;
  for (const LineRead& line : facts.reading.lines) {
    if (line.kind == LineKind::kFrequency) {
      if (!run.empty()) SayLetterFirstBands(run, entries_before, true, diagnostics);
      run.clear();
      ++entries;
      continue;
    }
    if (line.kind != LineKind::kComment || !IsLetter(line.first)) continue;
    if (SaidSecondHeader(facts, line, diagnostics) || !ReadsAsAFrequencyLine(line)) continue;
    if (run.empty()) entries_before = entries;
    run.push_back(&line);
  }
  SayLetterFirstBands(run, entries_before, false, diagnostics);
}
