#include "review/line_kinds.h"

#include <string>
#include <vector>

#include "bandplan/plan_bytes.h"
#include "review/number_hints.h"
#include "review/plan_words.h"

namespace {

void SignLine(const LineRead& line, Diagnostics& diagnostics) {
  if (line.dashes) {
    diagnostics.Add(
        line.number,
        "a line of dashes is a \"-\" line: the frequencies after it subtract the offset, "
        "where those before it added it; to draw a line between bands, start it with \";\"");
    return;
  }
  const bool add = line.kind == LineKind::kAdd;
  diagnostics.Add(line.number, std::string("a \"") + line.first +
                                   "\" line, so the number on it is " +
                                   "not read; the frequencies after it " +
                                   (add ? "add" : "subtract") + " the offset");
}

void Comment(const LineRead& line, Diagnostics& diagnostics) {
  if (IsBlank(line.first)) {
    const char shown = line.first_visible;
    const bool frequency = IsDigit(shown) || shown == '.';
    diagnostics.Add(line.number, std::string("a comment, since it starts with a ") +
                                     (line.first == ' ' ? "blank" : "tab") +
                                     ", though it looks like a " +
                                     (frequency ? "frequency" : "\"+\" or \"-\"") +
                                     " line (start it in the first column)");
    return;
  }
  // A note such as "BFO=9001.5" or "Step=10 Hz" is a comment as meant; only a line that
  // names a band reads as a frequency line gone wrong, or any once the plan has none.
  bool names_band = false;
  for (const std::string& word : WordsOf(line.name)) names_band = names_band || IsBandWord(word);
  if (names_band) {
    diagnostics.Add(
        line.number,
        "a comment, since it starts with a letter, though it reads like a frequency line (a "
        "frequency line starts with a digit in the first column: write its band first, as in "
        "160m low=1810)");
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
    diagnostics.Add(line.number,
                    "no number after \"=\": a typographic dash stands for the minus sign, so the "
                    "frequency is 0; write " + minus);
  } else if (!line.field.has_digits) {
    diagnostics.Add(
        line.number,
        "no number after \"=\"" +
            (line.field.written.empty() ? "" : " (found " + Quoted(line.field.written) + ")") +
            "; the frequency is 0");
  } else if (line.field.fault != 0) {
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
        Comment(line, diagnostics);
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
