#include "calibrate/calibrate_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "review/diagnostics.h"
#include "bandplan/number_scan.h"
#include "bandplan/parse_number.h"
#include "calibrate/big_natural.h"
#include "calibrate/clock_line.h"
#include "calibrate/exact_decimal.h"

namespace {

// Absolute, in the plan's unit: far below what any counter resolves or a word can express.
constexpr int kClockDecimals = 10;
constexpr int kPpmDecimals = 3;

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

// value ÷ 10^base as a whole number; base is at most value's exponent.
BigNatural Scaled(const ExactDecimal& value, std::int64_t base) {
  return BigNatural::FromDigits(value.digits) * BigNatural::PowerOfTen(value.exponent - base);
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

Calibration CalibrateClock(std::string_view plan, std::string_view wanted,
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
  const ClockLine clock = ReadClockLine(plan);
  if (!clock.problems.empty()) {
    result.outcome = Calibration::Outcome::kClockUnreadable;
    result.problems = clock.problems;
    result.message = clock.problems[0].message;
    result.message_line = clock.problems[0].line;
    return result;
  }

  const ExactDecimal w = ReadExactDecimal(wanted);
  const ExactDecimal m = ReadExactDecimal(measured);
  const std::int64_t base = std::min(w.exponent, m.exponent);
  const BigNatural w_whole = Scaled(w, base);
  const BigNatural m_whole = Scaled(m, base);
  const bool fast = w_whole < m_whole;
  const BigNatural difference = fast ? m_whole - w_whole : w_whole - m_whole;
  if (w_whole < difference * BigNatural(100)) {
    return refused(RatioProblem(wanted, measured, clock));
  }

  result.outcome = Calibration::Outcome::kCorrected;
  if (difference.IsZero()) {
    result.line = std::string(clock.line);
    result.message = Worded<Message::kClockRight>();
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
  result.message = clock.unit.empty()
                       ? Worded<Message::kClockRunsInPlansUnit>(ppm_shown, speed, off_shown, side,
                                                                Cut(clock.written))
                       : Worded<Message::kClockRuns>(ppm_shown, speed, off_shown, clock.unit, side,
                                                     Cut(clock.written));
  return result;
}
