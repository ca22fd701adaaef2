#include "calibrate/clock_line.h"

#include <algorithm>

#include "review/diagnostics.h"
#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"
#include "bandplan/plan_line.h"

namespace {

// The sentences below are a run's for line 1, so that a plan gives the same words whether
// it is run or calibrated.

std::string LowerLetters(std::string_view text) {
  std::string word;
  for (const char c : text) {
    if (!IsLetter(c)) break;
    word += static_cast<char>(c | 0x20);
  }
  return word;
}

// A unit such as "kHz" written right after the number, where the field breaks the syntax.
bool IsGluedUnit(std::string_view rest) {
  const std::string word = LowerLetters(rest);
  return word == "hz" || word == "khz" || word == "mhz" || word == "ghz";
}

std::string HintFor(const PlanLine& line, const NumberScan& field) {
  if (field.fault_byte == ',') return " (write decimals with a point)";
  if (IsGluedUnit(field.word_at_fault)) return " (put a blank before a unit)";
  if (!line.has_equals()) return " (a line without \"=\" is read from its start)";
  if (IsLetter(field.fault_byte)) return " (put a blank before a unit)";
  return "";
}

bool IsUtf16(const PlanLine& line) {
  const auto first = static_cast<unsigned char>(line.first());
  const auto second = static_cast<unsigned char>(line.second());
  const bool byte_order_mark =
      (first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF);
  return byte_order_mark || (line.has_second() && (first == 0) != (second == 0));
}

// A clock lies from 10 MHz to 2 GHz, a range narrower than a factor of 1000, so its number
// tells its unit where the plan's unit is Hz, kHz or MHz.
std::string UnitOfClock(double clock, std::string_view after) {
  const char* const kNames[] = {"Hz", "kHz", "MHz"};
  double hertz = clock;
  for (const char* name : kNames) {
    if (hertz >= 10e6 && hertz <= 2e9) return name;
    hertz *= 1e3;
  }
  const std::size_t word_start = after.find_first_not_of(" \t");
  const std::string word = word_start == after.npos ? "" : LowerLetters(after.substr(word_start));
  if (word == "hz") return "Hz";
  if (word == "khz") return "kHz";
  if (word == "mhz") return "MHz";
  if (word == "ghz") return "GHz";
  return "";
}

}  // namespace

ClockLine ReadClockLine(std::string_view plan) {
  ClockLine clock;
  const std::size_t lf = plan.find('\n');
  std::string_view line = plan.substr(0, lf);
  if (lf != plan.npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  clock.line = line;
  PlanLine facts(PlanLine::Carries::kAlways);
  facts.Add(line);

  const auto cannot = [&](std::int64_t at, const std::string& problem) {
    clock.problem = problem;
    clock.problem_line = at;
    return clock;
  };
  if (IsUtf16(facts)) {
    return cannot(
        0, "the file is UTF-16 text, which is not read: save it as plain text (ANSI or UTF-8)");
  }
  if (lf == plan.npos && facts.empty()) {
    return cannot(0,
                  "the plan is empty: it needs a clock line, an offset line and 24 frequency "
                  "lines, so no tuning word can be computed");
  }
  const NumberScan field = facts.field();
  if (!field.has_digits) {
    const std::string what = facts.empty()        ? "the clock line is empty"
                             : facts.has_equals() ? "no number after \"=\" on the clock line"
                                                  : "no \"=\" on the clock line";
    return cannot(1, what + "; the clock is 0, so no tuning word can be computed");
  }

  const std::size_t equals = line.find('=');
  clock.number_start = line.find_first_not_of(" \t\r", equals == line.npos ? 0 : equals + 1);
  clock.number_end = std::min(line.size(), line.find_first_of(" \t", clock.number_start));
  while (line[clock.number_end - 1] == '\r') --clock.number_end;
  for (std::size_t i = clock.number_start; i < clock.number_end; ++i) {
    if (line[i] != '\r') clock.number += line[i];
  }
  clock.clock = ExactDecimalOf(field);

  // ParseNumber raises an overflow where a run would stop: it is told here instead, in the
  // run's words.
  if (clock.clock.written_digits > kMostDigits) {
    return cannot(1, Quoted(field.written) +
                         " has too many digits: a number is read with up to " +
                         std::to_string(kMostDigits) + " digits, leading zeros aside");
  }
  if (clock.clock.BeyondDoubles()) {
    return cannot(
        1, Quoted(field.written) + " is too large: the largest number is about 1.8e308");
  }
  const ParsedNumber parsed = ParseNumber(field);
  clock.value = parsed.value;
  if (!clock.clock.plain) {
    return cannot(1, Quoted(field.written) + " is not a plain number; read as " +
                         Shown(parsed.value) + HintFor(facts, field));
  }
  if (parsed.value == 0) return cannot(1, "the clock is 0, so no tuning word can be computed");
  if (parsed.value < 0) {
    return cannot(1, "the clock is below 0, so no VFO frequency above 0 has a tuning word");
  }
  clock.unit = UnitOfClock(parsed.value, line.substr(clock.number_end));
  return clock;
}
