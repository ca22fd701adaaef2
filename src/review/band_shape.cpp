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
    if (last == first + kPoints - 1 && InOrder(a, b, c)) continue;
    const bool negative = a <= 0 && b <= 0 && c <= 0;
    const WrittenNumber& before = facts.entries[i - 1];
    const WrittenNumber& here = facts.entries[i];
    // A misread number is told already; its order would only repeat that.
    if (facts.misread[i - 1] || facts.misread[i] || explained[i - 1] || explained[i]) continue;
    if (!(negative ? before.value < here.value : before.value > here.value)) continue;
    diagnostics.Add(here.line, "band " + std::to_string(BandOf(i)) + " is out of order: its " +
                                   kPointNames[point - 2] + " frequency " + before.text +
                                   " (line " + std::to_string(before.line) + ") is above its " +
                                   kPointNames[point - 1] + " frequency " + here.text + " (line " +
                                   std::to_string(here.line) + "); a band lists its lower, " +
                                   "middle and upper frequency in this order");
  }
}

// The plan names its bands: the first band whose lines are not a whole number of 3 is
// where every band after it is read shifted.
bool ReviewBandNames(const PlanFacts& facts, Diagnostics& diagnostics) {
  if (facts.note_line != 0 || facts.count == 0) return false;
  struct Run {
    std::string key;
    std::size_t first;
    std::size_t size;
  };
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
  // (1m, 2m, 3m as entry numbers) group nothing.
  for (const Run& run : runs) {
    if (run.size < 2) return false;
  }
  for (const Run& run : runs) {
    if (run.size % kPoints == 0) continue;
    const std::size_t partial = run.size % kPoints;
    const std::size_t end = run.first + run.size;
    std::string question;
    if (run.size < kPoints) {
      question = run.size == 2 ? "is a line of " + run.key + " left out?"
                               : "are two lines of " + run.key + " left out?";
    } else {
      question = partial == 1 ? "is one line too many?" : "is a line left out, or two too many?";
    }
    std::string message = run.key + " has " + std::to_string(run.size) + " frequency line" +
                          (run.size == 1 ? "" : "s") + " (" +
                          LinesList(LinesOf(facts, run.first, end)) +
                          "), and a band has 3: " + question;
    std::int64_t at = facts.entries[end - 1].line;
    if (end < facts.count) {
      at = facts.entries[end].line;
      message += " This line (" + BandKey(facts.entry_lines[end]->name) + ") is read as " +
                 EntryName(end) + ", and every band after it is read shifted";
    } else {
      message += " " + Capitalized(EntryName(end)) + " is written as 0";
    }
    diagnostics.Add(at, message);
    return true;
  }
  return false;
}

void ReviewMissingLines(const PlanFacts& facts, Diagnostics& diagnostics) {
  const std::size_t count = facts.count;
  if (count == 0) {
    std::string message = "no frequency lines: all 24 entries are written as 0";
    if (facts.first_lookalike > 0) {
      message += " (a frequency line starts with a digit in the first column; line " +
                 std::to_string(facts.first_lookalike) + " looks like one)";
    }
    diagnostics.Add(0, message);
    return;
  }
  // Bands left out are normal: only a band left short is told.
  const std::size_t partial = count % kPoints;
  if (partial == 0) return;
  const std::size_t first = count - partial;
  diagnostics.Add(facts.entries[count - 1].line,
                  "band " + std::to_string(BandOf(first)) + " has only " + std::to_string(partial) +
                      " frequency line" + (partial == 1 ? "" : "s") + " (" +
                      LinesList(LinesOf(facts, first, count)) + "), and a band has 3: " +
                      EntryName(count) + (partial == 1 ? " and its upper frequency are" : " is") +
                      " written as 0; is a line left out?");
}
