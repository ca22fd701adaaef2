#include "review/line_kinds.h"

#include <string>
#include <vector>

#include "bandplan/plan_bytes.h"
#include "review/misplaced_names.h"
#include "review/number_hints.h"
#include "review/plan_words.h"

namespace {

void SignLine(const LineRead& line, Diagnostics& diagnostics) {
  if (line.dashes) {
    diagnostics.Add(line.number, Worded<Message::kDashesLine>());
    return;
  }
  const bool add = line.kind == LineKind::kAdd;
  diagnostics.Add(line.number,
                  Worded<Message::kSignLine>(std::string(1, line.first), add ? "add" : "subtract"));
}

// Whether a sign line in place of this comment would be what was meant: it would change the
// tables (the offset is not 0, and frequency lines follow before the next sign line that
// another sign governs), and give each of those frequencies, so signed, a tuning word.
bool MeantAsSignLine(const PlanFacts& facts, const LineRead& comment, bool add) {
  const double offset = facts.table.IfOffset;
  if (offset == 0) return false;
  bool governed = false;
  for (const LineRead& line : facts.reading.lines) {
    if (line.kind != LineKind::kFrequency || line.number < comment.number) continue;
    if (line.sign_line > comment.number) break;
    if (line.adds == add) return false;
    if (!InRange(line.value + (add ? offset : -offset), facts.table.RefClock)) return false;
    governed = true;
  }
  return governed;
}

// Whether a frequency line in place of this comment could be what the plan lacks: it stands
// inside a band, or the frequency lines do not make whole bands (or there are none). Between
// whole bands, a line read as one would shift every band after it.
bool InPlaceOfAFrequency(const PlanFacts& facts, const LineRead& comment) {
  std::size_t before = 0;
  for (const LineRead& line : facts.reading.lines) {
    if (line.number > comment.number) break;
    before += line.kind == LineKind::kFrequency;
  }
  return before % kPoints != 0 || facts.count % kPoints != 0 || facts.count == 0;
}

// How many lines of a kind (frequency lines, or letter-first comments) name the band.
std::size_t LinesNaming(const PlanFacts& facts, const std::string& band, LineKind kind) {
  std::size_t lines = 0;
  for (const LineRead& line : facts.reading.lines) {
    if (line.kind != kind || (kind == LineKind::kComment && !IsLetter(line.first))) continue;
    for (const std::string& word : WordsOf(line.name)) lines += word == band;
  }
  return lines;
}

// Whether a letter-first line that names a band may be one of its lines: the band has one or
// two frequency lines, or the plan none; or no frequency line has the band, and the plan's
// lines do not make whole bands or other such lines name it too (a band of them, lost).
bool MayBeOfItsBand(const PlanFacts& facts, const std::string& band) {
  const std::size_t named = LinesNaming(facts, band, LineKind::kFrequency);
  return (named > 0 && named < kPoints) || facts.count == 0 ||
         (named == 0 && (facts.count % kPoints != 0 ||
                         LinesNaming(facts, band, LineKind::kComment) > 1));
}

void Comment(const PlanFacts& facts, const LineRead& line, Diagnostics& diagnostics) {
  if (line.dash_sign) {
    if (MeantAsSignLine(facts, line, false)) {
      diagnostics.Add(line.number, Worded<Message::kTypographicDashSignLine>());
    }
    return;
  }
  if (IsBlank(line.first)) {
    const char shown = line.first_visible;
    const bool frequency = IsDigit(shown) || shown == '.';
    const char* const blank = line.first == ' ' ? "blank" : "tab";
    if (frequency ? InPlaceOfAFrequency(facts, line) : MeantAsSignLine(facts, line, shown == '+')) {
      diagnostics.Add(line.number, frequency ? Worded<Message::kIndentedFrequencyLine>(blank)
                                             : Worded<Message::kIndentedSignLine>(blank));
    }
    return;
  }
  // A note such as "BFO=9001.5" or "Step=10 Hz" is a comment as meant; only a line that
  // names a band reads as a frequency line gone wrong, or any once the plan has none.
  bool names_band = false;
  for (const std::string& word : WordsOf(line.name)) {
    names_band = names_band || (IsBandWord(word) && MayBeOfItsBand(facts, word));
  }
  if (names_band) {
    diagnostics.Add(line.number, Worded<Message::kLetterFirstFrequencyLine>());
  }
}

// The other frequencies of a line's band, as read, where they read as written.
std::vector<double> BandOthers(const PlanFacts& facts, std::size_t entry) {
  std::vector<double> others;
  const std::size_t first = entry - static_cast<std::size_t>(PointOf(entry) - 1);
  for (std::size_t i = first; i < first + kPoints && i < facts.count; ++i) {
    if (i != entry && !facts.misread[i]) others.push_back(facts.entries[i].value);
  }
  return others;
}

void Frequency(const PlanFacts& facts, const LineRead& line, Diagnostics& diagnostics) {
  const std::string minus = TypographicMinus(line.field.written);
  if (!minus.empty()) {
    diagnostics.Add(line.number, Worded<Message::kTypographicMinus>(minus));
  } else if (!line.field.has_digits) {
    const std::string letters = LettersForDigits(line, BandOthers(facts, line.entry), false);
    diagnostics.Add(line.number, !letters.empty()            ? letters
                                 : line.field.written.empty()
                                     ? Worded<Message::kNoNumber>()
                                     : Worded<Message::kNoNumberFound>(Quoted(line.field.written)));
  } else if (line.field.fault != 0 && !NameMisplaced(facts, line.entry)) {
    diagnostics.Add(line.number, NotAPlainNumber(line, BandOthers(facts, line.entry)));
  }
}

}  // namespace

void ReviewLineKinds(const PlanFacts& facts, Diagnostics& diagnostics) {
  for (const LineRead& line : facts.reading.lines) {
    switch (line.kind) {
      case LineKind::kAdd:
      case LineKind::kSubtract:
        SignLine(line, diagnostics);
        break;
      case LineKind::kComment:
        Comment(facts, line, diagnostics);
        break;
      case LineKind::kFrequency:
        Frequency(facts, line, diagnostics);
        break;
      case LineKind::kClock:
      case LineKind::kOffset:
        break;
    }
  }
}
