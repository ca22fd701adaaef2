#include "review/plan_units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct Range {
  double low;  // in Hz
  double high;
  bool Holds(double hertz) const { return hertz >= low && hertz <= high; }
};

// Each range spans less than a factor of 1000, so a number 1000 times too large or too small
// always falls outside it.
constexpr Range kBands = {100e3, 60e6};
constexpr Range kClocks = {10e6, 2e9};
constexpr Range kOffsets = {200e3, 150e6};

constexpr std::array<double, 3> kUnits = {1, 1e3, 1e6};
const char* const kUnitNames[] = {"Hz", "kHz", "MHz"};

// The index of the unit a word names ("khz", "KHz"), or -1.
int UnitNamed(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  for (std::size_t u = 0; u < kUnits.size(); ++u) {
    std::string name = kUnitNames[u];
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (lower == name) return static_cast<int>(u);
  }
  return -1;
}

// The index of the unit in which frequency lies in a band, or -1.
int UnitOf(double frequency) {
  for (std::size_t u = 0; u < kUnits.size(); ++u) {
    if (kBands.Holds(std::fabs(frequency) * kUnits[u])) return static_cast<int>(u);
  }
  return -1;
}

// The unit more than half the frequencies that lie in a band in some unit have, or -1.
int MostFrequenciesUnit(const std::vector<double>& frequencies) {
  std::array<int, kUnits.size()> counts{};
  int known = 0;
  for (const double f : frequencies) {
    const int u = UnitOf(f);
    if (u >= 0) ++counts[static_cast<std::size_t>(u)], ++known;
  }
  for (std::size_t u = 0; u < kUnits.size(); ++u) {
    if (2 * counts[u] > known) return static_cast<int>(u);
  }
  return -1;
}

// The factor (1000 or a million, or their inverses) that brings hertz into range, when
// hertz itself is outside it; 0 when it is inside or no such factor does.
double Rescale(double hertz, const Range& range) {
  hertz = std::fabs(hertz);
  if (range.Holds(hertz)) return 0;
  for (const double factor : {1e3, 1e-3, 1e6, 1e-6}) {
    if (range.Holds(hertz * factor)) return factor;
  }
  return 0;
}

}  // namespace

void SayUnitMismatches(const WrittenNumber& clock, const WrittenNumber& offset,
                       const std::vector<WrittenNumber>& frequencies, Diagnostics& diagnostics) {
  std::vector<double> values;
  for (const WrittenNumber& f : frequencies) values.push_back(f.value);
  const int unit = MostFrequenciesUnit(values);
  if (unit < 0) return;
  const double scale = kUnits[static_cast<std::size_t>(unit)];
  const std::string name = kUnitNames[unit];
  const WrittenNumber* example = nullptr;
  for (const WrittenNumber& f : frequencies) {
    if (UnitOf(f.value) == unit) {
      example = &f;
      break;
    }
  }
  const std::string in_unit =
      "in " + name + " (" + example->text + " on line " + std::to_string(example->line) + ")";
  const auto say = [&](const WrittenNumber& number, const std::string& what,
                       const std::string& fits, double factor) {
    diagnostics.Add(
        number.line,
        what + " " + number.text + " is in another unit than the frequencies: they are " + in_unit +
            ", and " + number.text + " " + name + " is " +
            (factor > 1 ? "far below " : "far above ") + fits + "; write " +
            ShownWithDecimals(number.value * factor,
                              std::max(0, DecimalsOf(number.text) -
                                              static_cast<int>(std::lround(std::log10(factor))))) +
            " (clock, offset and frequencies share one unit)");
  };

  if (clock.value > 0) {
    const double factor = Rescale(clock.value * scale, kClocks);
    if (factor != 0) say(clock, "the clock", "any synthesizer's clock", factor);
  }
  if (offset.value != 0) {
    const double factor = Rescale(offset.value * scale, kOffsets);
    if (factor != 0) {
      say(offset, "the offset", "any intermediate frequency", factor);
    }
  }
}

std::string PlanUnit(const Reading& reading) {
  int unit = UnitNamed(reading.clock.unit_word);
  if (unit < 0) {
    const BandTable& table = reading.table;
    unit = MostFrequenciesUnit(std::vector<double>(
        table.InputFreq.begin(), table.InputFreq.begin() + table.EntryCount));
  }
  return unit < 0 ? "" : kUnitNames[unit];
}
