// Line 1 of a plan as a calibration reads it: with the reader, judged by the review, as a run
// reads and judges it; and where its number stands, so that everything else on the line can
// be kept byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calibrate/exact_decimal.h"

struct ClockProblem {
  std::int64_t line;  // 1, or 0 for the whole plan
  std::string message;
};

struct ClockLine {
  std::string_view line;  // line 1 without its line end (LF, or CR LF)
  // The number field's bytes in line: from the first byte after the first "=" that is not a
  // blank, a tab or a CR, to the last byte before the next blank or tab that is not a CR.
  std::size_t number_start = 0;
  std::size_t number_end = 0;
  std::string written;  // the field's first bytes, CRs dropped, to quote
  ExactDecimal clock;   // its exact value, where the clock can be read
  double value = 0;     // the value a run computes with
  // "Hz", "kHz" or "MHz", as the clock's size tells (10 MHz to 2 GHz), else as the word
  // after the number says ("GHz" too); empty when neither tells.
  std::string unit;
  // Where the clock cannot be read: what a run says of line 1, in its order. Empty when it
  // can: plain, above 0, a double.
  std::vector<ClockProblem> problems;
};

// plan: the plan's first bytes, at least up to and including its second LF, if it has one
// (line 2 shows a note written above the clock).
ClockLine ReadClockLine(std::string_view plan);
