#include "review/unit_mistakes.h"

#include <string>

#include "bandplan/parse_number.h"

namespace {

// Whether value lies within a factor of 2 of a frequency next to entry i in its band.
bool NearANeighbour(const PlanFacts& facts, std::size_t i, double value) {
  for (const std::size_t j : {i - 1, i + 1}) {
    if (j >= facts.count || BandOf(j) != BandOf(i) || facts.misread[j]) continue;
    const double other = facts.entries[j].value;
    if (other > 0 && value >= other / 2 && value <= other * 2) return true;
  }
  return false;
}

// The first other frequency of entry i's band within a factor of 2 of value; kEntries for
// none.
std::size_t NearABandmate(const PlanFacts& facts, std::size_t i, double value) {
  const std::size_t first = i - static_cast<std::size_t>(PointOf(i) - 1);
  for (std::size_t j = first; j < first + kPoints && j < facts.count; ++j) {
    if (j == i || facts.misread[j]) continue;
    const double other = facts.entries[j].value;
    if (other > 0 && value >= other / 2 && value <= other * 2) return j;
  }
  return kEntries;
}

// Whether entry i's band, all read, is out of order with entry i as value, and in order with
// it as in_order.
bool PutsItsBandOutOfOrder(const PlanFacts& facts, std::size_t i, double value, double in_order) {
  const std::size_t first = i - static_cast<std::size_t>(PointOf(i) - 1);
  if (first + kPoints > facts.count) return false;
  const auto ordered = [&](double at_i) {
    double f[kPoints];
    for (std::size_t p = 0; p < kPoints; ++p) {
      f[p] = first + p == i ? at_i : facts.entries[first + p].value;
    }
    return InOrder(f[0], f[1], f[2]);
  };
  return !ordered(value) && ordered(in_order);
}

// Whether entry i's band, whole, lies where no receiver tunes in the plan's unit and where
// receivers tune times factor, each VFO frequency then in range: a band written in another
// unit, whose frequencies have no neighbour in the plan's to be near.
bool WholeBandIn(const PlanFacts& facts, std::size_t i, double scale, double factor) {
  const std::size_t first = i - static_cast<std::size_t>(PointOf(i) - 1);
  if (first + kPoints > facts.count) return false;
  const double clock = facts.table.RefClock;
  const double offset = facts.table.IfOffset;
  for (std::size_t j = first; j < first + kPoints; ++j) {
    const double value = facts.entries[j].value;
    const double vfo = value * factor + (facts.entry_lines[j]->adds ? offset : -offset);
    if (facts.misread[j] || value <= 0 || InAReceiversRange(value * scale) ||
        !InAReceiversRange(value * scale * factor) || !InRange(vfo, clock) || vfo > clock / 2) {
      return false;
    }
  }
  return true;
}

// Whether entry i's VFO frequency, which has no word or is above half the clock, is in
// range with the input as value.
bool MendsItsRange(const PlanFacts& facts, std::size_t i, double value) {
  const double clock = facts.table.RefClock;
  const double vfo = facts.table.VfoFreq[i];
  if (InRange(vfo, clock) && vfo <= clock / 2) return false;
  const double offset = facts.table.IfOffset;
  const double meant = value + (facts.entry_lines[i]->adds ? offset : -offset);
  return InRange(meant, clock) && meant <= clock / 2;
}

}  // namespace

EntryFlags ReviewFrequencyUnits(const PlanFacts& facts, const EntryFlags& explained,
                                Diagnostics& diagnostics) {
  EntryFlags told{};
  const int unit = facts.unit;
  if (facts.count < kPoints || unit == kNoUnit) return told;
  const double scale = UnitFactor(unit);
  for (std::size_t i = 0; i < facts.count; ++i) {
    const WrittenNumber& f = facts.entries[i];
    if (explained[i] || facts.misread[i] || f.value <= 0) continue;
    // A number where receivers tune is in the plan's unit, unless its band's other
    // frequencies show otherwise: far from both, it alone puts the band out of order.
    const bool in_range = InAReceiversRange(f.value * scale);
    if (in_range && NearABandmate(facts, i, f.value) != kEntries) continue;
    for (const double factor : {1e3, 1e-3, 1e6, 1e-6}) {
      const std::size_t mate = NearABandmate(facts, i, f.value * factor);
      if (!InAReceiversRange(f.value * scale * factor) ||
          !(NearANeighbour(facts, i, f.value * factor) ||
            (!in_range && WholeBandIn(facts, i, scale, factor)))) {
        continue;
      }
      const bool out_of_order = PutsItsBandOutOfOrder(facts, i, f.value, f.value * factor);
      if (in_range && !out_of_order && !MendsItsRange(facts, i, f.value * factor)) continue;
      told[i] = true;
      // A band in another unit whole has no mate in the plan's unit.
      const bool has_mate = mate != kEntries;
      const std::string mate_text = has_mate ? facts.entries[mate].text : "";
      const std::string mate_line = has_mate ? std::to_string(facts.entries[mate].line) : "";
      const std::string message =
          !in_range ? Worded<Message::kFrequencyInAnotherUnit>(
                          f.text, UnitExample(facts, explained, unit), f.text, UnitName(unit),
                          Rescaled(f, factor))
          : out_of_order ? Worded<Message::kFrequencyInAnotherUnitThanItsBand>(
                               f.text, mate_text, mate_line, Rescaled(f, factor))
                         : Worded<Message::kFrequencyOutOfRangeInAnotherUnit>(
                               f.text, mate_text, mate_line, Rescaled(f, factor));
      if (InRange(facts.table.VfoFreq[i], facts.table.RefClock)) {
        diagnostics.Add(f.line, message);
      } else {
        diagnostics.AddExpectedFailure(f.line, message, OrderOf(i));
      }
      break;
    }
  }
  return told;
}

UnitsTold ReviewClockAndOffsetUnits(const PlanFacts& facts, const EntryFlags& explained,
                                    Diagnostics& diagnostics) {
  UnitsTold told;
  const int unit = facts.unit;
  if (unit == kNoUnit) return told;
  const double scale = UnitFactor(unit);
  const std::string name = UnitName(unit);
  const std::string in_unit = UnitExample(facts, explained, unit);
  const auto side = [](double factor) { return factor > 1 ? "below" : "above"; };
  const double clock = facts.table.RefClock;
  const double offset = facts.table.IfOffset;
  // A unit word after the number is the plan's own word for its unit: where it names
  // another unit than the frequencies', that unit alone is tried, and where it names theirs,
  // no other unit is fitted to the number.
  const int clock_word = UnitNamed(facts.reading.clock.field.unit_word);
  const int offset_word = UnitNamed(facts.reading.offset.field.unit_word);
  const auto word_factor = [scale](int word) { return UnitFactor(word) / scale; };
  // Numbers that fit as written with words that name two units: the words or the numbers are
  // wrong, and the plan does not tell which, so no value is named.
  if (facts.numbers_fit && facts.unit_words_disagree) {
    const bool offset_differs = offset_word != unit;
    const LineRead& line = offset_differs ? facts.reading.offset : facts.reading.clock;
    const WrittenNumber& number = offset_differs ? facts.offset : facts.clock;
    diagnostics.Add(line.number, Worded<Message::kUnitWordsDisagree>(
                                     offset_differs ? "offset" : "clock", number.text,
                                     UnitName(offset_differs ? offset_word : clock_word),
                                     offset_differs ? "clock" : "offset",
                                     UnitName(offset_differs ? clock_word : offset_word), name,
                                     number.text, name));
    (offset_differs ? told.offset : told.clock) = true;
    return told;
  }
  // A clock misread is told as its number (ClockMeant): its value is no unit's.
  if (clock > 0 && facts.reading.clock.field.plain()) {
    if (clock_word != kNoUnit && clock_word != unit) {
      const double factor = word_factor(clock_word);
      if (AllInRange(facts, explained, clock * factor, offset)) {
        diagnostics.Add(facts.clock.line, Worded<Message::kClockWrittenInAnotherUnit>(
                                              facts.clock.text, UnitName(clock_word), in_unit,
                                              Rescaled(facts.clock, factor), name));
        told.clock = true;
      }
    } else if (clock_word == kNoUnit && !PlausibleClock(clock * scale) &&
               !ADigitLeftOutOfTheClockFits(facts, explained)) {
      for (const double factor : {1e3, 1e-3, 1e6, 1e-6}) {
        if (PlausibleClock(clock * scale * factor) &&
            AllInRange(facts, explained, clock * factor, offset)) {
          diagnostics.Add(facts.clock.line,
                          Worded<Message::kClockInAnotherUnit>(
                              facts.clock.text, in_unit, facts.clock.text, name, side(factor),
                              Rescaled(facts.clock, factor)));
          told.clock = true;
          break;
        }
      }
    }
  }
  if (offset_word != kNoUnit && offset_word != unit) {
    const double factor = word_factor(offset_word);
    if (AllInRange(facts, explained, clock, offset * factor)) {
      diagnostics.Add(facts.offset.line, Worded<Message::kOffsetWrittenInAnotherUnit>(
                                             facts.offset.text, UnitName(offset_word), in_unit,
                                             Rescaled(facts.offset, factor), name));
      told.offset = true;
    }
  } else if (offset_word == kNoUnit && !PlausibleOffset(offset * scale)) {
    for (const double factor : {1e-3, 1e3, 1e-6, 1e6}) {
      if (PlausibleOffset(offset * scale * factor) &&
          AllInRange(facts, explained, clock, offset * factor)) {
        diagnostics.Add(facts.offset.line, Worded<Message::kOffsetInAnotherUnit>(
                                               facts.offset.text, in_unit, facts.offset.text, name,
                                               side(factor), Rescaled(facts.offset, factor)));
        told.offset = true;
        break;
      }
    }
  }
  return told;
}

namespace {

// The clock field read with a point for its comma; false where it has no comma or does not
// read so as a plain number.
bool ClockWithAPoint(const PlanFacts& facts, WrittenNumber& meant) {
  const std::string& written = facts.reading.clock.field.written;
  const std::size_t comma = written.find(',');
  if (comma == std::string::npos) return false;
  std::string text = written;
  text[comma] = '.';
  const NumberScan scan = ScanNumber(text);
  if (!scan.plain() || !scan.has_digits) return false;
  meant = WrittenNumber{ParseNumber(scan).value, text, scan.WrittenDecimals(), 1};
  return true;
}

}  // namespace

std::string ClockMeant(const PlanFacts& facts) {
  const int unit = facts.unit;
  WrittenNumber meant;
  if (unit == kNoUnit || !ClockWithAPoint(facts, meant)) return "";
  const double scale = UnitFactor(unit);
  if (PlausibleClock(meant.value * scale)) return "";
  for (const double factor : {1e3, 1e-3, 1e6, 1e-6}) {
    if (PlausibleClock(meant.value * scale * factor) &&
        AllInRange(facts, EntryFlags{}, meant.value * factor, facts.table.IfOffset)) {
      return Rescaled(meant, factor);
    }
  }
  return "";
}

std::string ClockGluedUnitMeant(const PlanFacts& facts) {
  const NumberScan& field = facts.reading.clock.field;
  const int glued = UnitNamed(field.word_at_fault);
  const int unit = facts.unit;
  const double clock = facts.table.RefClock;
  if (glued == kNoUnit || unit == kNoUnit || glued == unit || !(clock > 0)) return "";
  const double factor = UnitFactor(glued) / UnitFactor(unit);
  if (!PlausibleClock(clock * UnitFactor(glued)) ||
      !AllInRange(facts, EntryFlags{}, clock * factor, facts.table.IfOffset)) {
    return "";
  }
  return Rescaled(facts.clock, factor);
}

bool ClockWithAPointTooLow(const PlanFacts& facts) {
  WrittenNumber meant;
  return ClockWithAPoint(facts, meant) && meant.value > 0 &&
         !AllInRange(facts, EntryFlags{}, meant.value, facts.table.IfOffset) &&
         AllInRange(facts, EntryFlags{}, meant.value * 1e6, facts.table.IfOffset);
}
