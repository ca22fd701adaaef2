// Calibration from one measurement: the clock of line 1 corrected by what a frequency
// counter read at the synthesizer's output, clock × MEASURED ÷ WANTED, computed exactly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calibrate/clock_line.h"
#include "core/byte_source.h"

struct Calibration {
  // Also the exit status of the command.
  enum class Outcome { kCorrected = 0, kClockUnreadable = 1, kRefused = 2 };

  Outcome outcome = Outcome::kRefused;
  // kCorrected: line 1 with its number replaced by the corrected clock, every other byte
  // kept, without its line end.
  std::string line;
  // For people, one line without a line end. kCorrected: how far the clock was off and what
  // to do, after the exact VFO frequency used where WANTED was one rounded; kClockUnreadable: the first of what a run says of the clock; kRefused: why not.
  std::string message;
  std::int64_t message_line = 0;  // kClockUnreadable: 1, or 0 about the whole plan
  // kClockUnreadable: everything a run says of line 1, in its order, the first as above.
  std::vector<ClockProblem> problems;
  double ppm = 0;                 // kCorrected: how far the clock was off; above 0 when fast
};

// Why `text`, given as `name` ("WANTED" or "MEASURED"), is refused; empty for a plain number
// above 0 that a plan could hold.
std::string RefusedValue(std::string_view name, std::string_view text);

// plan: the whole plan, read with the reader a run uses; what the source raises is raised,
// what ends a run's reading after line 1 is left to the run. wanted: the VFO frequency the synthesizer was meant to make;
// measured: what a counter read; both in the plan's unit. Refused when either is, when they
// differ by more than 1 %, which no clock is off by, and when wanted is a VFO frequency as the
// tables round it that stands for no one exact frequency of the plan; one that does stands
// for that frequency, and the message says so.
Calibration CalibrateClock(ByteSource& plan, std::string_view wanted, std::string_view measured);
// The same of a plan held in memory.
Calibration CalibrateClock(std::string_view plan, std::string_view wanted,
                           std::string_view measured);
