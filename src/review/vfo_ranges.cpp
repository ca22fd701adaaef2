#include "review/vfo_ranges.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "numeric/extended.h"
#include "numeric/numeric_fault.h"
#include "review/plan_words.h"

namespace {

// What the plan's numbers suggest as the cause of VFO frequencies without a word: lines 1
// and 2 swapped, the offset in another unit, or a "+" line missing. Only a change that makes
// the plan silent is named; empty when none does.
struct Cause {
  // What is said of the VFO frequencies out of range, with the cause after it; none when no
  // cause is named.
  std::function<std::string(const std::string& out_of_range)> said;
  std::int64_t line = 0;  // where it lies; 0 for among the frequencies
  bool clock = false;     // the clock changes, so a VFO frequency above half of it may go
  // The clock or the offset was told as in another unit: that is the cause, and no other
  // change is fitted to the numbers, not even to one entry's.
  bool units_told = false;
};

std::size_t FirstBelowZero(const PlanFacts& facts, const EntryFlags& explained) {
  std::size_t i = 0;
  while (i < facts.count && (explained[i] || !(facts.table.VfoFreq[i] < 0))) ++i;
  return i;
}

// The first band of those before `band` that subtract the offset and would be as well in
// range adding it: a "+" line left out may have stood before any of them, and the plan's
// numbers cannot tell which.
std::size_t EarliestBandThatMayAdd(const PlanFacts& facts, const EntryFlags& explained,
                                   std::size_t band) {
  const double clock = facts.table.RefClock;
  while (band >= kPoints) {
    for (std::size_t i = band - kPoints; i < band; ++i) {
      const double added = facts.entries[i].value + facts.table.IfOffset;
      if (!explained[i] && (facts.entry_lines[i]->adds || !InRange(added, clock) ||
                            added > clock / 2)) {
        return band;
      }
    }
    band -= kPoints;
  }
  return band;
}

Cause LikelyCause(const PlanFacts& facts, const EntryFlags& explained, const UnitsTold& units,
                  std::size_t failing, bool only_below_zero) {
  // One entry failing among many that do not is that entry's own mistake.
  std::size_t judged = 0;
  for (std::size_t i = 0; i < facts.count; ++i) judged += !explained[i];
  const bool most_fail = judged >= kPoints && 2 * failing >= judged;
  const double clock = facts.table.RefClock;
  const double offset = facts.table.IfOffset;
  const int unit = facts.unit;
  if (units.clock || units.offset) {
    Cause told;
    told.units_told = true;
    return told;
  }
  const bool could_be_clock = unit == kNoUnit || PlausibleClock(offset * UnitFactor(unit));
  // Line 1 named the clock, and line 2 not, is the plan's word that they are not swapped.
  const bool named_in_order =
      NamesTheClock(facts.reading.clock.name) && !NamesTheClock(facts.reading.offset.name);
  if (most_fail && !named_in_order && could_be_clock && offset > clock && clock > 0 &&
      !ADigitLeftOutOfTheClockFits(facts, explained) &&
      AllInRange(facts, explained, offset, clock)) {
    return {[clock_text = facts.clock.text,
             offset_text = facts.offset.text](const std::string& out_of_range) {
              return Worded<Message::kHeaderLinesSwapped>(out_of_range, clock_text, offset_text);
            },
            1, true};
  }
  // An offset below 0 turns every sign line round: where its size gives every entry its
  // word, the sign written is the cause.
  if (offset < 0 && AllInRange(facts, explained, clock, -offset)) {
    return {[offset_text = facts.offset.text,
             meant = ShownWithDecimals(-offset, facts.offset.decimals)](const std::string& out_of_range) {
              return Worded<Message::kOffsetBelowZero>(out_of_range, offset_text, meant);
            },
            2, false};
  }
  if (only_below_zero && failing >= 2 &&
      AllInRange(facts, explained, clock, offset, true)) {
    if (facts.dashes_line != 0) {
      const std::string dashes = std::to_string(facts.dashes_line);
      return {[dashes](const std::string& out_of_range) {
                return Worded<Message::kDashesTurnedAddingOff>(out_of_range, dashes);
              },
              0, false};
    }
    const std::size_t failing_band = FirstBelowZero(facts, explained) / kPoints * kPoints;
    const std::size_t earliest = EarliestBandThatMayAdd(facts, explained, failing_band);
    if (earliest < failing_band) {
      const std::string from = std::to_string(facts.entries[earliest].line);
      const std::string to = std::to_string(facts.entries[failing_band].line);
      return {[from, to](const std::string& out_of_range) {
                return Worded<Message::kOffsetNotAddedSomewhere>(out_of_range, from, to);
              },
              0, false};
    }
    return {[](const std::string& out_of_range) {
              return Worded<Message::kOffsetNotAdded>(out_of_range);
            },
            0, false};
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

// What is said of one VFO frequency out of range, given the sum that makes it, and of several,
// given how many, their lines and the first one's sum.
using SayOne = std::function<std::string(const std::string& sum)>;
using SayMany = std::function<std::string(const std::string& count, const std::string& lines,
                                          const std::string& sum)>;

void SayOutOfRange(const PlanFacts& facts, Diagnostics& diagnostics,
                   const std::vector<std::size_t>& entries, const SayOne& one,
                   const SayMany& many, const Cause& cause, bool fails) {
  if (entries.empty()) return;
  const std::size_t i = entries[0];
  const double clock = facts.table.RefClock;
  const double vfo = facts.table.VfoFreq[i];
  const bool adds = facts.entry_lines[i]->adds;
  std::string message;
  if (entries.size() == 1) {
    const std::string sum = Made(facts, i, adds, vfo);
    message = one(sum);
    double added = 0;
    // A number misread is the cause its own line tells: no other change is named.
    const bool misread = facts.misread[i];
    const bool guess = !cause.said && !cause.units_told && !misread;
    if (guess && vfo < 0 && !adds &&
        WithOffsetAdded(facts, facts.entries[i].value, added) && InRange(added, clock) &&
        added <= clock / 2) {
      message = Worded<Message::kVfoBelowZeroUnlessAdded>(sum, facts.clock.text,
                                                          Made(facts, i, true, added));
    }
    if (guess && vfo >= 10 * clock) {
      message = Worded<Message::kVfoFarAboveClock>(sum, facts.clock.text);
    }
  } else {
    std::vector<std::int64_t> lines;
    for (const std::size_t e : entries) lines.push_back(facts.entries[e].line);
    message = many(std::to_string(entries.size()), LinesList(lines), Made(facts, i, adds, vfo));
  }
  if (cause.said) message = cause.said(message);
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
  const std::string half =
      facts.clock.text + " / 2 = " + ShownWithDecimals(clock / 2, facts.clock.decimals + 1);
  const std::string image =
      facts.clock.text + " - " + ShownWithDecimals(vfo, decimals) + " = " +
      ShownWithDecimals(clock - vfo, std::max(decimals, facts.clock.decimals));
  const std::string sum = Made(facts, i, facts.entry_lines[i]->adds, vfo);
  if (entries.size() == 1) {
    diagnostics.Add(facts.entries[i].line, Worded<Message::kVfoImage>(sum, half, image));
    return;
  }
  std::vector<std::int64_t> lines;
  for (const std::size_t e : entries) lines.push_back(facts.entries[e].line);
  diagnostics.Add(facts.entries[i].line,
                  Worded<Message::kVfoImages>(std::to_string(entries.size()), LinesList(lines),
                                              half, sum, image));
}

// Whether a VFO frequency made of the signal frequency f would lie from 0 to half the clock
// with the offset added or subtracted.
bool EitherSignFits(const PlanFacts& facts, double f) {
  const double clock = facts.table.RefClock;
  const double offset = facts.table.IfOffset;
  const auto fits = [clock](double vfo) { return InRange(vfo, clock) && vfo <= clock / 2; };
  return fits(f + offset) || fits(f - offset);
}

// Whether the clock is what the VFO frequencies above half of it share: none is below 0, and
// they lie in two bands or more, or are most of the entries that are not 0, or fill a band
// and no sign of the offset brings any of them down. A digit left out of one number is likelier then than
// a mistake in each line; a value for the clock is not named, as many fit the numbers and
// only one is the builder's.
bool ClockTooLow(const PlanFacts& facts, const EntryFlags& explained, const UnitsTold& units,
                 const std::vector<std::size_t>& high) {
  if (units.clock || units.offset || high.size() < 2 || !facts.reading.clock.field.plain()) {
    return false;
  }
  std::size_t judged = 0;
  for (std::size_t i = 0; i < facts.count; ++i) {
    if (explained[i] || facts.entries[i].value == 0) continue;
    if (facts.misread[i]) return false;  // a number misread is its own line's cause
    ++judged;
  }
  const bool a_whole_band = std::any_of(high.begin(), high.end(), [&](std::size_t i) {
    return PointOf(i) == 1 &&
           static_cast<std::size_t>(std::count_if(high.begin(), high.end(), [&](std::size_t j) {
             return BandOf(j) == BandOf(i);
           })) == kPoints;
  });
  const bool no_sign_fits = std::none_of(high.begin(), high.end(), [&](std::size_t i) {
    return EitherSignFits(facts, facts.entries[i].value);
  });
  return BandOf(high.front()) != BandOf(high.back()) || 2 * high.size() >= judged ||
         (a_whole_band && no_sign_fits);
}

void SayClockTooLow(const PlanFacts& facts, const std::vector<std::size_t>& high,
                    const std::vector<std::size_t>& failing, Diagnostics& diagnostics) {
  const std::size_t i = high[0];
  const double clock = facts.table.RefClock;
  const std::string half =
      facts.clock.text + " / 2 = " + ShownWithDecimals(clock / 2, facts.clock.decimals + 1);
  std::vector<std::int64_t> lines;
  for (const std::size_t e : high) lines.push_back(facts.entries[e].line);
  const std::string message = Worded<Message::kClockTooLow>(
      std::to_string(high.size()), LinesList(lines), half,
      Made(facts, i, facts.entry_lines[i]->adds, facts.table.VfoFreq[i]));
  if (failing.empty()) {
    diagnostics.Add(facts.clock.line, message);
    return;
  }
  int order = OrderOf(failing[0]);
  for (const std::size_t e : failing) order = std::min(order, OrderOf(e));
  diagnostics.AddExpectedFailure(facts.clock.line, message, order);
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
  if (!cause.said && below.empty() && just_below.empty()) {
    std::vector<std::size_t> failing = above;
    failing.insert(failing.end(), rounds.begin(), rounds.end());
    std::vector<std::size_t> high = failing;
    high.insert(high.end(), image.begin(), image.end());
    std::sort(high.begin(), high.end());
    if (ClockTooLow(facts, explained, units, high)) {
      SayClockTooLow(facts, high, failing, diagnostics);
      return;
    }
  }
  const std::string& clock_text = facts.clock.text;
  const SayOne below_zero = [&](const std::string& sum) {
    return Worded<Message::kVfoBelowZero>(sum, clock_text);
  };
  const SayMany all_below_zero = [](const std::string& count, const std::string& lines,
                                    const std::string& sum) {
    return Worded<Message::kVfosBelowZero>(count, lines, sum);
  };
  SayOutOfRange(facts, diagnostics, below, below_zero, all_below_zero, cause, true);
  SayOutOfRange(
      facts, diagnostics, above,
      [&](const std::string& sum) { return Worded<Message::kVfoNotBelowClock>(sum, clock_text); },
      [&](const std::string& count, const std::string& lines, const std::string& sum) {
        return Worded<Message::kVfosNotBelowClock>(count, lines, clock_text, sum);
      },
      cause, true);
  SayOutOfRange(facts, diagnostics, just_below, below_zero, all_below_zero, Cause{}, false);
  SayOutOfRange(
      facts, diagnostics, rounds,
      [&](const std::string& sum) {
        return Worded<Message::kVfoRoundsToTheClock>(sum, clock_text);
      },
      [&](const std::string& count, const std::string& lines, const std::string& sum) {
        return Worded<Message::kVfosRoundToTheClock>(count, lines, clock_text, sum);
      },
      Cause{}, true);
  if (!cause.clock) SayImages(facts, image, diagnostics);
}
