#include "calibrate/calibrate_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bandplan/number_scan.h"
#include "bandplan/parse_number.h"
#include "bandplan/read_band_plan.h"
#include "bandplan/reading.h"
#include "calibrate/big_natural.h"
#include "calibrate/clock_line.h"
#include "calibrate/exact_decimal.h"
#include "calibrate/wanted_vfo.h"
#include "core/failure.h"
#include "numeric/numeric_fault.h"
#include "review/diagnostics.h"

namespace {

// The plan as the reader asks for it, its bytes up to and including its second LF kept on
// the way: the clock line is read from them.
class HeaderKeepingSource final : public ByteSource {
 public:
  explicit HeaderKeepingSource(ByteSource& plan) : plan_(plan) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = plan_.Read(buffer, size);
    Keep(std::string_view(buffer, count));
    return count;
  }

  // The bytes kept, read on to the second LF where the reading stopped before it.
  const std::string& Header() {
    char block[4096];
    while (line_ends_ < 2) {
      const std::size_t count = plan_.Read(block, sizeof block);
      if (count == 0) break;
      Keep(std::string_view(block, count));
    }
    return header_;
  }

 private:
  void Keep(std::string_view bytes) {
    while (line_ends_ < 2 && !bytes.empty()) {
      const std::size_t lf = bytes.find('\n');
      const std::size_t taken = lf == bytes.npos ? bytes.size() : lf + 1;
      header_.append(bytes.substr(0, taken));
      if (lf != bytes.npos) ++line_ends_;
      bytes.remove_prefix(taken);
    }
  }

  ByteSource& plan_;
  std::string header_;
  int line_ends_ = 0;
};

// Absolute, in the plan's unit: far below what any counter resolves or a word can express.
constexpr int kClockDecimals = 10;
// The message in CalibrateClock spells out "less than 0.001" and "less than 0.0000000001" to match
// these two constants, so the texts must change with them.
constexpr int kPpmDecimals = 3;

// Each unit is 1000 times the one before it, which lets RatioProblem count steps of 1000 as index
// steps.
const char* const kUnitNames[] = {"Hz", "kHz", "MHz", "GHz"};

int UnitIndex(const std::string& unit) {
  for (int u = 0; u < 4; ++u) {
    if (unit == kUnitNames[u]) return u;
  }
  return -1;
}

// A plain number as a message shows it: a long one cut, as Quoted cuts a field.
std::string Cut(std::string_view number) {
  constexpr std::size_t kShown = 40;
  return number.size() > kShown ? std::string(number.substr(0, kShown)) + "..."
                                : std::string(number);
}

// Two readings more than 1 % apart: most likely one of them is in another unit (1000 or a
// million times the other), else the counter measured something other than WANTED.
std::string RatioProblem(std::string_view wanted, std::string_view measured,
                         const ClockLine& clock) {
  const double w = ParseNumber(wanted).value;
  const double m = ParseNumber(measured).value;
  const double ratio = m / w;
  for (int steps = -3; steps <= 3; ++steps) {
    const double factor = std::pow(1000.0, steps);
    if (steps == 0 || ratio < 0.99 * factor || ratio > 1.01 * factor) continue;
    // The one farther from a VFO frequency's usual size, a few hundredths of the clock, is
    // the one in another unit.
    const double usual = clock.value / 100;
    const bool measured_odd = std::fabs(std::log10(m / usual)) >= std::fabs(std::log10(w / usual));
    const std::string odd = measured_odd ? "MEASURED " + Cut(measured) : "WANTED " + Cut(wanted);
    const int unit = UnitIndex(clock.unit);
    // A number 1000 times as large is in a unit 1000 times as small.
    const int odd_unit = unit + (measured_odd ? -steps : steps);
    if (unit >= 0 && unit <= 2 && odd_unit >= 0 && odd_unit <= 3) {
      return Worded<Message::kValueInAnotherUnit>(odd, kUnitNames[odd_unit], kUnitNames[unit]);
    }
    return Worded<Message::kValuesInTwoUnits>(
        odd, (measured_odd ? "WANTED " : "MEASURED ") + Cut(measured_odd ? wanted : measured));
  }
  const double percent = std::fabs(ratio - 1) * 100;
  const std::string side = ratio > 1 ? "above" : "below";
  // Not "1 %", which would seem allowed.
  std::string how = Worded<Message::kJustOverOnePercent>(side);
  if (percent >= 999) {
    how = Worded<Message::kFarFrom>();
  } else if (percent >= 1.005) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.3g", percent);
    how = Worded<Message::kPercentFrom>(shown, side);
  }
  return Worded<Message::kValuesTooFarApart>(Cut(measured), how, Cut(wanted));
}

// The entries' VFO frequencies, "A of line 5, B of line 8 and C of line 9", each with at
// least min_decimals decimals.
std::string ListedVfos(const std::vector<PlanVfo>& vfos, int min_decimals) {
  std::string list;
  for (std::size_t i = 0; i < vfos.size(); ++i) {
    if (i > 0) list += i + 1 == vfos.size() ? " and " : ", ";
    list += Worded<Message::kVfoOfLine>(Cut(DecimalText(vfos[i].exact, min_decimals)),
                                        std::to_string(vfos[i].line));
  }
  return list;
}

// Before the message of a calibration from the exact VFO frequency WANTED stands for.
std::string ExactWantedNote(std::string_view wanted, const PlanVfo& vfo) {
  const std::string exact = Cut(DecimalText(vfo.exact));
  return Worded<Message::kExactWanted>(Cut(wanted), exact, std::to_string(vfo.line), exact);
}

// Why a WANTED that is a rounded VFO frequency of the tables stands for no one frequency.
std::string WantedProblem(std::string_view wanted, const WantedVfo& vfo) {
  if (vfo.kind == WantedVfo::Kind::kUnknown) {
    return Worded<Message::kWantedRoundedUnknown>(Cut(wanted),
                                                  std::to_string(vfo.entries[0].line));
  }
  // Written with more than three decimals, a value is taken as it is.
  return Worded<Message::kWantedRoundedSeveral>(Cut(wanted), ListedVfos(vfo.entries, 4));
}

}  // namespace

std::string RefusedValue(std::string_view name, std::string_view text) {
  const std::string what = std::string(name) + " " + Quoted(text);
  const ExactDecimal value = ReadExactDecimal(text);
  if (!value.plain) return Worded<Message::kValueNotPlain>(what);
  if (value.written_digits > kMostDigits) {
    return Worded<Message::kTooManyDigits>(what, std::to_string(kMostDigits));
  }
  if (value.BeyondDoubles()) return Worded<Message::kNumberTooLarge>(what);
  if (!(ParseNumber(text).value > 0)) return Worded<Message::kValueNotAboveZero>(what);
  return "";
}

Calibration CalibrateClock(ByteSource& plan, std::string_view wanted,
                           std::string_view measured) {
  Calibration result;
  const auto refused = [&](std::string message) {
    result.outcome = Calibration::Outcome::kRefused;
    result.message = std::move(message);
    return result;
  };
  for (const auto& [name, text] : {std::pair{"WANTED", wanted}, std::pair{"MEASURED", measured}}) {
    std::string refusal = RefusedValue(name, text);
    if (!refusal.empty()) return refused(std::move(refusal));
  }
  HeaderKeepingSource source(plan);
  Reading reading;
  try {
    ReadBandPlan(source, reading);
  } catch (const NumericFault&) {
    // A number too large ends the reading: line 1's is told below, the others' are a run's.
  } catch (const Failure&) {
    if (reading.extra_frequency_line == 0) throw;  // the file's, not the plan's
  }
  const ClockLine clock = ReadClockLine(source.Header());
  if (!clock.problems.empty()) {
    result.outcome = Calibration::Outcome::kClockUnreadable;
    result.problems = clock.problems;
    result.message = clock.problems[0].message;
    result.message_line = clock.problems[0].line;
    return result;
  }

  const WantedVfo vfo = WantedVfoOf(wanted, PlanVfos(reading));
  if (vfo.kind == WantedVfo::Kind::kDiffering || vfo.kind == WantedVfo::Kind::kUnknown) {
    return refused(WantedProblem(wanted, vfo));
  }
  const bool exact = vfo.kind == WantedVfo::Kind::kExact;
  const std::string note = exact ? ExactWantedNote(wanted, vfo.entries[0]) : "";
  const std::string wanted_text = exact ? DecimalText(vfo.entries[0].exact) : std::string(wanted);
  const ExactDecimal w = exact ? vfo.entries[0].exact : ReadExactDecimal(wanted);
  const ExactDecimal m = ReadExactDecimal(measured);
  const std::int64_t base = std::min(w.exponent, m.exponent);
  const BigNatural w_whole = ScaledTo(w, base);
  const BigNatural m_whole = ScaledTo(m, base);
  const bool fast = w_whole < m_whole;
  const BigNatural difference = fast ? m_whole - w_whole : w_whole - m_whole;
  if (w_whole < difference * BigNatural(100)) {
    return refused(RatioProblem(wanted_text, measured, clock));
  }

  result.outcome = Calibration::Outcome::kCorrected;
  if (difference.IsZero()) {
    result.line = std::string(clock.line);
    result.message = note + Worded<Message::kClockRight>();
    return result;
  }
  // clock × MEASURED ÷ WANTED, the clock's power of ten on the side where it stays whole.
  BigNatural clock_whole = BigNatural::FromDigits(clock.clock.digits);
  BigNatural denominator = w_whole;
  if (clock.clock.exponent >= 0) {
    clock_whole = clock_whole * BigNatural::PowerOfTen(clock.clock.exponent);
  } else {
    denominator = denominator * BigNatural::PowerOfTen(-clock.clock.exponent);
  }
  const std::string corrected =
      ShortDecimal(clock_whole * m_whole, denominator, kClockDecimals, true);
  result.line = std::string(clock.line.substr(0, clock.number_start)) + corrected +
                std::string(clock.line.substr(clock.number_end));

  const std::string ppm =
      ShortDecimal(difference * BigNatural::PowerOfTen(6), w_whole, kPpmDecimals);
  const std::string off = ShortDecimal(clock_whole * difference, denominator, kClockDecimals);
  result.ppm = (fast ? 1 : -1) * ParseNumber(ppm).value;
  const std::string ppm_shown = ppm == "0" ? Worded<Message::kLessThan>("0.001") : ppm;
  const std::string off_shown = off == "0" ? Worded<Message::kLessThan>("0.0000000001") : off;
  const char* const speed = fast ? "fast" : "slow";
  const char* const side = fast ? "above" : "below";
  const std::string runs =
      clock.unit.empty()
          ? Worded<Message::kClockRunsInPlansUnit>(ppm_shown, speed, off_shown, side,
                                                   Cut(clock.written))
          : Worded<Message::kClockRuns>(ppm_shown, speed, off_shown, clock.unit, side,
                                        Cut(clock.written));
  result.message = note + runs;
  return result;
}

Calibration CalibrateClock(std::string_view plan, std::string_view wanted,
                           std::string_view measured) {
  MemorySource source(plan);
  return CalibrateClock(source, wanted, measured);
}
