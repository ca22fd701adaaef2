/*
 * Works out which of Hz, kHz and MHz a plan's numbers are written in, by trying each and counting
 * how many frequencies then land where receivers tune. PlanUnit takes the word after the clock if
 * it names a unit, and otherwise hands the table's clock and frequencies to PlanUnitOf, which
 * scores the three units. A unit travels as an index into kUnits and kUnitNames, with kNoUnit for
 * no answer. Nothing here keeps state between calls.
 */
#include "review/plan_units.h"

#include <array>
#include <cmath>

namespace {

struct Range {
  double low;  // in Hz
  double high;
  bool Holds(double hertz) const { return hertz >= low && hertz <= high; }
};

// The gaps tell units apart: 7100 as Hz is 7.1 kHz and as MHz is 7.1 GHz, both outside, so only
// kHz fits. A wider range lets more numbers fit two units.
constexpr Range kReceiverRanges[] = {
    {15e3, 80e3},     // time signals and very low frequencies
    {135.7e3, 54e6},  // 2200 m to 6 m, long, medium and short wave broadcast
    {69.9e6, 71.6e6}, // 4 m
    {87.5e6, 137e6},  // FM broadcast and aviation
    {144e6, 148e6},   // 2 m
    {156e6, 163e6},   // marine
    {219e6, 225e6},   // 1.25 m
    {420e6, 450e6},   // 70 cm
};
constexpr Range kClocks = {10e6, 2e9};
constexpr Range kOffsets = {100, 500e6};

// In the same order as kUnitNames, since one index serves both.
constexpr std::array<double, 3> kUnits = {1, 1e3, 1e6};
const char* const kUnitNames[] = {"Hz", "kHz", "MHz"};

std::string Lowered(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower;
}

}  // namespace

// unit must be 0, 1 or 2: kNoUnit is -1 and would index outside the array, so callers rule it out
// first.
double UnitFactor(int unit) { return kUnits[static_cast<std::size_t>(unit)]; }
const char* UnitName(int unit) { return kUnitNames[unit]; }

int UnitNamed(const std::string& word) {
  const std::string lower = Lowered(word);
  for (std::size_t u = 0; u < kUnits.size(); ++u) {
    if (lower == Lowered(kUnitNames[u])) return static_cast<int>(u);
  }
  return kNoUnit;
}

bool InAReceiversRange(double hertz) {
  hertz = std::fabs(hertz);
  for (const Range& range : kReceiverRanges) {
    if (range.Holds(hertz)) return true;
  }
  return false;
}

bool PlausibleClock(double hertz) { return kClocks.Holds(hertz); }

double LargestPlausibleClock() { return kClocks.high; }

// 0 needs its own test because kOffsets starts at 100 Hz.
bool PlausibleOffset(double hertz) {
  hertz = std::fabs(hertz);
  return hertz == 0 || kOffsets.Holds(hertz);
}

double NamedHertz(const std::string& name) {
  std::size_t i = 0;
  double value = 0;
  double scale = 1;
  bool digits = false;
  bool point = false;
  for (; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= '0' && c <= '9') {
      // Digits after the point join value as whole ones and scale makes up for them: "1.25"
      // gathers 125 with scale 0.01.
      if (point) scale /= 10;
      value = value * 10 + (c - '0');
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  value *= scale;
  std::size_t end = i;
  while (end < name.size() && name[end] != ' ' && name[end] != '\t') ++end;
  const std::string suffix = Lowered(name.substr(i, end - i));
  if (!digits || !(value > 0)) return 0;
  // "80m" gives about 3.75 MHz. The suffix must touch the number, so "80 m" gives 0, as does
  // "70cm".
  if (suffix == "m") return 299792458.0 / value;
  const int unit = UnitNamed(suffix);
  return unit == kNoUnit ? 0 : value * kUnits[static_cast<std::size_t>(unit)];
}

int PlanUnitOf(double clock, const std::vector<double>& frequencies, int clock_word,
               int offset_word, const std::vector<double>& named) {
  // A frequency in range counts twice the clock, so the clock and its unit word only break
  // a tie; a band's name that states the frequency ("80m", "18.068MHz") counts once for the
  // unit it shows. A frequency written below 0 (VFO = IF - signal) tells its unit as well.
  std::array<int, kUnits.size()> scores{};
  for (std::size_t u = 0; u < kUnits.size(); ++u) {
    int in_range = 0;
    int as_named = 0;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
      const double hertz = std::fabs(frequencies[i]) * kUnits[u];
      in_range += frequencies[i] != 0 && InAReceiversRange(hertz);
      // Within a factor of 1.5 of the name: "80m" accepts about 2.5 to 5.6 MHz, so a band's edges
      // still count.
      as_named += i < named.size() && named[i] > 0 && hertz > named[i] / 1.5 &&
                  hertz < named[i] * 1.5;
    }
    // No frequency in range means 0, whatever the clock and words say. A lone 144 with clock 125
    // scores 2 in kHz and 3 in MHz, where 125 MHz is a plausible clock.
    scores[u] = in_range == 0 ? 0
                              : 2 * in_range + PlausibleClock(clock * kUnits[u]) +
                                    (clock_word == static_cast<int>(u)) +
                                    (offset_word == static_cast<int>(u)) + as_named;
  }
  int best = kNoUnit;
  bool tie = false;
  for (std::size_t u = 0; u < kUnits.size(); ++u) {
    if (scores[u] == 0) continue;
    if (best == kNoUnit || scores[u] > scores[static_cast<std::size_t>(best)]) {
      best = static_cast<int>(u);
      tie = false;
    } else if (scores[u] == scores[static_cast<std::size_t>(best)]) {
      tie = true;
    }
  }
  return tie ? kNoUnit : best;
}

std::string PlanUnit(const Reading& reading) {
  int unit = UnitNamed(reading.clock.field.unit_word);
  if (unit == kNoUnit) {
    const BandTable& table = reading.table;
    unit = PlanUnitOf(table.RefClock,
                      std::vector<double>(table.InputFreq.begin(),
                                          table.InputFreq.begin() + table.EntryCount),
                      kNoUnit);
  }
  return unit == kNoUnit ? "" : kUnitNames[unit];
}
