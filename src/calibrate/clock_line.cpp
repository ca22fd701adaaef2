#include "calibrate/clock_line.h"

#include <algorithm>

#include "bandplan/read_band_plan.h"
#include "core/byte_source.h"
#include "core/failure.h"
#include "numeric/numeric_fault.h"
#include "review/diagnostics.h"
#include "review/review.h"

namespace {

// A clock lies from 10 MHz to 2 GHz, a range narrower than a factor of 1000, so its number
// tells its unit where the plan's unit is Hz, kHz or MHz.
std::string UnitOfClock(double clock, const std::string& word) {
  const char* const kNames[] = {"Hz", "kHz", "MHz", "GHz"};
  double hertz = clock;
  for (int unit = 0; unit < 3; ++unit) {
    if (hertz >= 10e6 && hertz <= 2e9) return kNames[unit];
    hertz *= 1e3;
  }
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c | 0x20);
  for (const char* name : kNames) {
    std::string named;
    for (const char* c = name; *c != '\0'; ++c) named += static_cast<char>(*c | 0x20);
    if (lower == named) return name;
  }
  return "";
}

// The run's words about line 1: the review's of the clock line, or, where its number ended
// the reading, the failure's.
std::vector<ClockProblem> WhatARunSays(const Diagnostics& diagnostics) {
  std::vector<ClockProblem> problems;
  for (const Diagnostic& entry : diagnostics.Entries(Diagnostics::kMaxShown)) {
    problems.push_back({entry.line, entry.message});
  }
  return problems;
}

}  // namespace

ClockLine ReadClockLine(std::string_view plan) {
  ClockLine clock;
  const std::size_t lf = plan.find('\n');
  std::string_view line = plan.substr(0, lf);
  if (lf != plan.npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  clock.line = line;

  // Lines 1 and 2, read as a run reads them; what follows changes nothing of line 1.
  const std::size_t second_lf = lf == plan.npos ? plan.npos : plan.find('\n', lf + 1);
  const std::string_view header =
      plan.substr(0, second_lf == plan.npos ? plan.npos : second_lf + 1);
  MemorySource source(header);
  Reading reading;
  Diagnostics diagnostics("");
  try {
    ReadBandPlan(source, reading);
  } catch (const NumericFault& fault) {
    // Only line 1's overflow ends the calibration; the offset's is the run's concern.
    if (reading.converting.line == 1) {
      const Failure failure{FailureKind::EOverflow, "", fault.site, {}, 0, {}};
      ReviewFailure(reading, failure, diagnostics);
      clock.problems = WhatARunSays(diagnostics);
      return clock;
    }
  }
  ReviewClockLine(reading, diagnostics);
  const NumberScan& field = reading.clock.field;
  // A file whose lines end in CR alone is line 1 alone, and a corrected line 1 would be the
  // whole plan: where what follows a CR reads as a line of its own, its "=" and all, the run's
  // word about it ends the calibration. A stray CR in a clock line alone is only a warning.
  const std::size_t cr = line.find('\r');
  const bool whole_plan_one_line = reading.clock.lone_cr && !reading.offset.in_file &&
                                   cr != line.npos && line.find('=', cr) != line.npos;
  if (diagnostics.HasCause() || !field.plain() || whole_plan_one_line) {
    clock.problems = WhatARunSays(diagnostics);
    return clock;
  }

  const std::size_t equals = line.find('=');
  clock.number_start = line.find_first_not_of(" \t\r", equals == line.npos ? 0 : equals + 1);
  clock.number_end = std::min(line.size(), line.find_first_of(" \t", clock.number_start));
  while (line[clock.number_end - 1] == '\r') --clock.number_end;
  clock.written = field.written;
  clock.clock = ExactDecimalOf(field);
  clock.value = reading.clock.value;
  clock.unit = UnitOfClock(clock.value, field.unit_word);
  return clock;
}
