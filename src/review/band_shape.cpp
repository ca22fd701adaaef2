#include "review/band_shape.h"

#include <algorithm>
#include <string>
#include <vector>

#include "review/plan_words.h"

namespace {

std::string Capitalized(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// Lines alike in the name of their band, one after the other.
struct Run {
  std::string key;
  std::size_t first;
  std::size_t size;
};

// Where the names disagree with the lines' places as a shift does: the end of the first band,
// three lines by place, that holds lines of two names that group; 0 for none. A name groups
// where it stands on more than one line in a row: a name on one line alone groups nothing,
// so a band named alike but for one slip ("8Om" among "80m") holds one name that groups.
std::size_t EndOfFirstShiftedBand(const std::vector<Run>& runs, std::size_t count) {
  std::vector<const std::string*> grouping(count, nullptr);
  for (const Run& run : runs) {
    for (std::size_t i = run.first; i < run.first + run.size && run.size > 1; ++i) {
      grouping[i] = &run.key;
    }
  }
  for (std::size_t first = 0; first < count; first += kPoints) {
    const std::size_t end = std::min(first + kPoints, count);
    const std::string* name = nullptr;
    for (std::size_t i = first; i < end; ++i) {
      if (grouping[i] == nullptr) continue;
      if (name != nullptr && *name != *grouping[i]) return end;
      name = grouping[i];
    }
  }
  return 0;
}

}  // namespace

// A band out of order: the tables would list it upside down. A band of VFO = IF - signal,
// written negative, runs down in its numbers and up in its signal frequencies; its partner
// told is the one whose signal is out of place.
void ReviewBandOrder(const PlanFacts& facts, const EntryFlags& explained,
                     Diagnostics& diagnostics) {
  for (std::size_t i = 1; i < facts.count; ++i) {
    const int point = PointOf(i);
    if (point == 1) continue;
    const std::size_t first = i - static_cast<std::size_t>(point - 1);
    const std::size_t last = std::min(first + kPoints, facts.count) - 1;
    const double a = facts.entries[first].value;
    const double b = facts.entries[first + 1].value;
    const double c = facts.entries[last].value;
    // A misread number is told already: the order is judged among the others alone.
    bool misread = false;
    bool negative = true;
    for (std::size_t j = first; j <= last; ++j) {
      misread = misread || facts.misread[j];
      negative = negative && (facts.misread[j] || facts.entries[j].value <= 0);
    }
    if (last == first + kPoints - 1 && !misread && InOrder(a, b, c)) continue;
    const WrittenNumber& before = facts.entries[i - 1];
    const WrittenNumber& here = facts.entries[i];
    if (facts.misread[i - 1] || facts.misread[i] || explained[i - 1] || explained[i]) continue;
    if (!(negative ? before.value < here.value : before.value > here.value)) continue;
    diagnostics.Add(here.line, Worded<Message::kBandOutOfOrder>(
                                   std::to_string(BandOf(i)), kPointNames[point - 2], before.text,
                                   std::to_string(before.line), kPointNames[point - 1], here.text,
                                   std::to_string(here.line)));
  }
}

// The plan names its bands: the band whose lines are not a whole number of 3 where the
// names show every band after it read shifted.
bool ReviewBandNames(const PlanFacts& facts, Diagnostics& diagnostics) {
  if (facts.note_line != 0 || facts.count == 0) return false;
  std::vector<Run> runs;
  for (std::size_t i = 0; i < facts.count; ++i) {
    const std::string key =
        facts.entry_lines[i]->has_equals ? BandKey(facts.entry_lines[i]->name) : std::string();
    if (key.empty()) return false;  // a line without a band's name: the names tell nothing
    if (!runs.empty() && runs.back().key == key) {
      ++runs.back().size;
    } else {
      runs.push_back({key, i, 1});
    }
  }
  if (runs.size() < 2) return false;
  // A name is a band's only where it repeats on the band's lines: names that never repeat
  // (1m, 2m, 3m as entry numbers) group nothing, nor do they once one band is named alike
  // ("1 Ch1" three times, then 4, 5m, 6m).
  std::size_t repeating = 0;
  for (const Run& run : runs) repeating += run.size > 1 ? 1 : 0;
  if (2 * repeating < runs.size()) return false;
  // The band told is the last not whole before the names show the shift: a run of one
  // line before it is a slip of a name. Without a shift shown, only the last band can be
  // left short.
  const std::size_t shifted = EndOfFirstShiftedBand(runs, facts.count);
  const Run* told = nullptr;
  for (const Run& run : runs) {
    const bool last = run.first + run.size == facts.count;
    const bool short_end = last && facts.count % kPoints != 0;
    if (run.size % kPoints != 0 && (shifted != 0 ? run.first < shifted : short_end)) told = &run;
  }
  if (told == nullptr) return false;
  const Run& run = *told;
  const std::size_t partial = run.size % kPoints;
  const std::size_t end = run.first + run.size;
  std::string question;
  if (run.size < kPoints) {
    question = run.size == 2 ? Worded<Message::kLineOfBandLeftOut>(run.key)
                             : Worded<Message::kTwoLinesOfBandLeftOut>(run.key);
  } else {
    question = partial == 1 ? Worded<Message::kOneLineTooMany>()
                            : Worded<Message::kLineLeftOutOrTwoTooMany>();
  }
  const std::string size = std::to_string(run.size);
  const char* const s = run.size == 1 ? "" : "s";
  const std::string lines = LinesList(LinesOf(facts, run.first, end));
  if (end < facts.count) {
    diagnostics.Add(facts.entries[end].line,
                    Worded<Message::kBandReadShifted>(run.key, size, s, lines, question,
                                                      BandKey(facts.entry_lines[end]->name),
                                                      EntryName(end)));
  } else {
    diagnostics.Add(facts.entries[end - 1].line,
                    Worded<Message::kLastBandShort>(run.key, size, s, lines, question,
                                                    Capitalized(EntryName(end))));
  }
  return true;
}

void ReviewMissingLines(const PlanFacts& facts, Diagnostics& diagnostics) {
  const std::size_t count = facts.count;
  if (count == 0) {
    diagnostics.Add(0, facts.first_lookalike > 0
                           ? Worded<Message::kNoFrequencyLinesLookalike>(
                                 std::to_string(facts.first_lookalike))
                           : Worded<Message::kNoFrequencyLines>());
    return;
  }
  // Bands left out are normal: only a band left short is told.
  const std::size_t partial = count % kPoints;
  if (partial == 0) return;
  const std::size_t first = count - partial;
  const std::string band = std::to_string(BandOf(first));
  const std::string lines = LinesList(LinesOf(facts, first, count));
  diagnostics.Add(facts.entries[count - 1].line,
                  partial == 1 ? Worded<Message::kBandOfOneLine>(band, lines, EntryName(count))
                               : Worded<Message::kBandOfTwoLines>(band, lines, EntryName(count)));
}
