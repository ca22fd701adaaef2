/*
 * Works out each frequency entry's exact VFO frequency and decides whether WANTED is a rounded
 * display of one. PlanVfos pairs the text the tables show with the exact sum of frequency and
 * signed offset. WantedVfoOf matches WANTED against the shown values, then uses the exact ones to
 * tell whether one frequency, several or an unknown one lies behind it.
 */
#include "calibrate/wanted_vfo.h"

#include <algorithm>

#include "bandplan/number_scan.h"
#include "tables/fixed_text.h"

namespace {

// Digits from the highest of a and b to the lowest, or 0 where both are 0.
std::int64_t DigitSpan(const ExactDecimal& a, const ExactDecimal& b) {
  if (a.digits.empty() || b.digits.empty()) {
    const ExactDecimal& other = a.digits.empty() ? b : a;
    return static_cast<std::int64_t>(other.digits.size());
  }
  return std::max(a.Decade(), b.Decade()) - std::min(a.exponent, b.exponent) + 1;
}

}  // namespace

std::vector<PlanVfo> PlanVfos(const Reading& reading) {
  std::vector<PlanVfo> vfos;
  const ExactDecimal offset = ExactDecimalOf(reading.offset.field);
  for (const LineRead& line : reading.lines) {
    if (line.kind != LineKind::kFrequency) continue;
    PlanVfo vfo;
    vfo.entry = line.entry;
    vfo.line = line.number;
    const std::string shown = FixedText(reading.table.VfoFreq[line.entry]);
    vfo.shown = shown.substr(shown.find_first_not_of(' '));
    const ExactDecimal frequency = ExactDecimalOf(line.field);
    ExactDecimal signed_offset = offset;
    if (!line.adds) signed_offset.negative = !signed_offset.negative;
    // The span is checked before SumOf, which would otherwise write out every digit between two
    // values far apart.
    if (frequency.plain && offset.plain &&
        DigitSpan(frequency, signed_offset) <= static_cast<std::int64_t>(kMostDigits)) {
      vfo.exact = SumOf(frequency, signed_offset);
      vfo.known = !vfo.exact.digits.empty() && !vfo.exact.negative;
    }
    // Entries without an exact value are kept too, so that WantedVfoOf can report a match with
    // them.
    vfos.push_back(vfo);
  }
  return vfos;
}

WantedVfo WantedVfoOf(std::string_view wanted, const std::vector<PlanVfo>& vfos) {
  WantedVfo result;
  // More decimals than the tables show: not taken from them.
  if (ScanNumber(wanted).WrittenDecimals() > 3) return result;
  const ExactDecimal value = ReadExactDecimal(wanted);
  bool rounded = false;  // an entry it stands for is not WANTED itself
  for (const PlanVfo& vfo : vfos) {
    if (!SameValue(ReadExactDecimal(vfo.shown), value)) continue;
    // One unknown match settles the result, replacing entries gathered before it.
    if (!vfo.known) {
      result.kind = WantedVfo::Kind::kUnknown;
      result.entries = {vfo};
      return result;
    }
    // Stays set once an entry differs. With exact values 12.345 and 12.34504, both shown as
    // 12.345, WANTED 12.345 equals the first, yet the second sets it and two entries give
    // kDiffering.
    rounded = rounded || !SameValue(vfo.exact, value);
    const bool seen = std::any_of(result.entries.begin(), result.entries.end(),
                                  [&](const PlanVfo& e) { return SameValue(e.exact, vfo.exact); });
    if (!seen) result.entries.push_back(vfo);
  }
  if (!rounded) {
    result.entries.clear();
  } else {
    result.kind = result.entries.size() == 1 ? WantedVfo::Kind::kExact
                                             : WantedVfo::Kind::kDiffering;
  }
  return result;
}
