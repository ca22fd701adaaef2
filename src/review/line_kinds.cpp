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

// Whether a "-" line in place of this comment, which lines that add the offset come
// before, is what was meant: it would change the tables (the offset is not 0, and frequency
// lines follow before the next sign line), and give each of those frequencies, subtracting,
// a tuning word.
bool MeantAsMinusLine(const PlanFacts& facts, const LineRead& comment) {
  const double offset = facts.table.IfOffset;
  if (offset == 0) return false;
  bool governed = false;
  for (const LineRead& line : facts.reading.lines) {
    if (line.kind != LineKind::kFrequency || line.number < comment.number) continue;
    if (line.sign_line > comment.number) break;
    if (!InRange(line.value - offset, facts.table.RefClock)) return false;
    governed = true;
  }
  return governed;
}

void Comment(const PlanFacts& facts, const LineRead& line, Diagnostics& diagnostics) {
  if (line.dash_sign) {
    if (MeantAsMinusLine(facts, line)) {
      diagnostics.Add(line.number, Worded<Message::kTypographicDashSignLine>());
    }
    return;
  }
  if (IsBlank(line.first)) {
    const char shown = line.first_visible;
    const bool frequency = IsDigit(shown) || shown == '.';
    const char* const blank = line.first == ' ' ? "blank" : "tab";
    diagnostics.Add(line.number, frequency ? Worded<Message::kIndentedFrequencyLine>(blank)
                                           : Worded<Message::kIndentedSignLine>(blank));
    return;
  }
  // A note such as "BFO=9001.5" or "Step=10 Hz" is a comment as meant; only a line that
  // names a band reads as a frequency line gone wrong, or any once the plan has none.
  bool names_band = false;
  for (const std::string& word : WordsOf(line.name)) names_band = names_band || IsBandWord(word);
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
