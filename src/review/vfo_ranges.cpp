#include "review/vfo_ranges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "numeric/extended.h"
#include "numeric/numeric_fault.h"

namespace {

// What the plan's numbers suggest as the cause of VFO frequencies without a word: lines 1
// and 2 swapped, a digit left out of the clock, the offset in another unit, or a "+" line
// missing. Only a change that gives every entry its word is named; empty when none does.
struct Cause {
  std::string words;
  std::int64_t line = 0;  // where it lies; 0 for among the frequencies
  bool clock = false;     // the clock changes, so a VFO frequency above half of it may go
};

Cause LikelyCause(const PlanFacts& facts, const EntryFlags& explained, const UnitsTold& units,
                  std::size_t failing, bool only_below_zero) {
  // One entry failing among many that do not is that entry's own mistake.
  std::size_t judged = 0;
  for (std::size_t i = 0; i < facts.count; ++i) judged += !explained[i];
  const bool most_fail = judged >= kPoints && 2 * failing >= judged;
  const double clock = facts.table.RefClock;
  const double offset = facts.table.IfOffset;
  const int unit = facts.unit;
  const bool could_be_clock = unit == kNoUnit || PlausibleClock(offset * UnitFactor(unit));
  if (most_fail && !units.offset && could_be_clock && offset > clock && clock > 0 &&
      AllInRange(facts, explained, offset, clock)) {
    return {
        "are lines 1 and 2 swapped? line 1 is always the clock, line 2 the offset, so "
        "here the clock is " +
            facts.clock.text + " and the offset " + facts.offset.text,
        1, true};
  }
  if (most_fail && clock > 0 && !units.clock && facts.reading.clock.field.plain()) {
    for (const double factor : {10.0, 100.0, 1000.0}) {
      if (unit != kNoUnit && !PlausibleClock(clock * factor * UnitFactor(unit))) continue;
      if (AllInRange(facts, explained, clock * factor, offset)) {
        return {"is the clock " + Rescaled(facts.clock, factor) + "?", 1, true};
      }
    }
  }
  if (only_below_zero && failing >= 2 && AllInRange(facts, explained, clock, offset, true)) {
    if (facts.dashes_line != 0) {
      return {"with the offset added they would all be in range: the line of dashes on line " +
                  std::to_string(facts.dashes_line) +
                  " is a \"-\" line; to draw a line between bands, start it with \";\"",
              0, false};
    }
    return {"with the offset added (a \"+\" line before them) they would all be in range", 0,
            false};
  }
  if (most_fail && offset != 0 && !units.offset) {
    for (const double factor : {1e-3, 1e3}) {
      if (unit != kNoUnit && !PlausibleOffset(offset * factor * UnitFactor(unit))) continue;
      if (AllInRange(facts, explained, clock, offset * factor)) {
        return {"is the offset " + Rescaled(facts.offset, factor) + "?", 2, false};
      }
    }
  }
  return {};
}

std::string Made(const PlanFacts& facts, std::size_t i, bool add, double value) {
  const int decimals = std::max(facts.entries[i].decimals, facts.offset.decimals);
  return facts.entries[i].text + (add ? " + " : " - ") + facts.offset.text + " = " +
         ShownWithDecimals(value, decimals);
}

// The same input with the offset added, as a plan that lost its "+" line meant it; false
// where that sum is beyond the double range.
bool WithOffsetAdded(const PlanFacts& facts, double input, double& added) {
  try {
    added = (Extended::FromDouble(input) + Extended::FromDouble(facts.table.IfOffset)).ToDouble();
    return true;
  } catch (const NumericFault&) {
    return false;
  }
}

void SayOutOfRange(const PlanFacts& facts, Diagnostics& diagnostics,
                   const std::vector<std::size_t>& entries, const std::string& one,
                   const std::string& many, const Cause& cause, bool fails) {
  if (entries.empty()) return;
  const std::size_t i = entries[0];
  const double clock = facts.table.RefClock;
  const double vfo = facts.table.VfoFreq[i];
  const bool adds = facts.entry_lines[i]->adds;
  std::string message;
  if (entries.size() == 1) {
    message = "the VFO frequency " + Made(facts, i, adds, vfo) + one;
    double added = 0;
    // A number misread is the cause its own line tells: no other change is named.
    const bool misread = facts.misread[i];
    if (cause.words.empty() && !misread && vfo < 0 && !adds &&
        WithOffsetAdded(facts, facts.entries[i].value, added) && InRange(added, clock)) {
      message += "; with the offset added (a \"+\" line before it) it would be " +
                 Made(facts, i, true, added);
    }
    if (cause.words.empty() && !misread && vfo >= 10 * clock) {
      message += " (clock, offset and frequencies share one unit)";
    }
  } else {
    std::vector<std::int64_t> lines;
    for (const std::size_t e : entries) lines.push_back(facts.entries[e].line);
    message = std::to_string(entries.size()) + " VFO frequencies (" + LinesList(lines) + ") " +
              many + ", the first " + Made(facts, i, adds, vfo);
  }
  if (!cause.words.empty()) message += ": " + cause.words;
  const std::int64_t at = cause.line != 0 ? cause.line : facts.entries[i].line;
  if (!fails) {
    diagnostics.Add(at, message);
    return;
  }
  int order = OrderOf(i);
  for (const std::size_t e : entries) order = std::min(order, OrderOf(e));
  diagnostics.AddExpectedFailure(at, message, order);
}

void SayImages(const PlanFacts& facts, const std::vector<std::size_t>& entries,
               Diagnostics& diagnostics) {
  if (entries.empty()) return;
  const double clock = facts.table.RefClock;
  const std::size_t i = entries[0];
  const double vfo = facts.table.VfoFreq[i];
  const int decimals = std::max(facts.entries[i].decimals, facts.offset.decimals);
  const std::string half = "half the clock (" + facts.clock.text +
                           " / 2 = " + ShownWithDecimals(clock / 2, facts.clock.decimals + 1) + ")";
  const std::string image =
      facts.clock.text + " - " + ShownWithDecimals(vfo, decimals) + " = " +
      ShownWithDecimals(clock - vfo, std::max(decimals, facts.clock.decimals));
  if (entries.size() == 1) {
    diagnostics.Add(facts.entries[i].line,
                    "the VFO frequency " + Made(facts, i, facts.entry_lines[i]->adds, vfo) +
                        " is above " + half +
                        ": the synthesizer makes it only as an image, and its strongest "
                        "output is " +
                        image);
    return;
  }
  std::vector<std::int64_t> lines;
  for (const std::size_t e : entries) lines.push_back(facts.entries[e].line);
  diagnostics.Add(facts.entries[i].line,
                  std::to_string(entries.size()) + " VFO frequencies (" + LinesList(lines) +
                      ") are above " + half +
                      ": the synthesizer makes them only as images; the first, " +
                      Made(facts, i, facts.entry_lines[i]->adds, vfo) +
                      ", has its strongest output at " + image);
}

}  // namespace

void ReviewVfoRanges(const PlanFacts& facts, const EntryFlags& explained, const UnitsTold& units,
                     Diagnostics& diagnostics) {
  const double clock = facts.table.RefClock;
  if (!(clock > 0)) return;
  const double half_step = clock / 8589934592.0;
  // Within half a step below 0 the word rounds to 0: told, though the tables are made.
  std::vector<std::size_t> below, just_below, above, rounds, image;
  for (std::size_t i = 0; i < facts.count; ++i) {
    if (explained[i]) continue;
    const double vfo = facts.table.VfoFreq[i];
    if (vfo < -half_step) {
      below.push_back(i);
    } else if (vfo < 0) {
      just_below.push_back(i);
    } else if (vfo >= clock - half_step && vfo < clock) {
      rounds.push_back(i);
    } else if (vfo >= clock) {
      above.push_back(i);
    } else if (vfo > clock / 2) {
      image.push_back(i);
    }
  }
  const Cause cause = below.empty() && above.empty()
                          ? Cause{}
                          : LikelyCause(facts, explained, units, below.size() + above.size(),
                                        above.empty() && rounds.empty());
  SayOutOfRange(facts, diagnostics, below, " is below 0 (the clock is " + facts.clock.text + ")",
                "are below 0", cause, true);
  SayOutOfRange(facts, diagnostics, above, " is not below the clock " + facts.clock.text,
                "are not below the clock " + facts.clock.text, cause, true);
  SayOutOfRange(facts, diagnostics, just_below,
                " is below 0 (the clock is " + facts.clock.text + ")", "are below 0", Cause{},
                false);
  SayOutOfRange(
      facts, diagnostics, rounds,
      " is so close to the clock " + facts.clock.text + " that its tuning word rounds to 2^32",
      "are so close to the clock " + facts.clock.text + " that their tuning words round to 2^32",
      Cause{}, true);
  if (!cause.clock) SayImages(facts, image, diagnostics);
}
