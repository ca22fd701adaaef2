// Line 1 of a plan as a calibration reads it: the clock, by the rules of a run, and where its
// number stands, so that everything else on the line can be kept byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calibrate/exact_decimal.h"

struct ClockLine {
  std::string_view line;  // line 1 without its line end (LF, or CR LF)
  // The number field's bytes in line: from the first byte after the first "=" that is not a
  // blank, a tab or a CR, to the last byte before the next blank or tab that is not a CR.
  std::size_t number_start = 0;
  std::size_t number_end = 0;
  std::string number;  // the field as the run reads it: those bytes, less any CR
  ExactDecimal clock;  // its exact value, where the clock can be read
  double value = 0;    // the value a run computes with
  // "Hz", "kHz" or "MHz", as the clock's size tells (10 MHz to 2 GHz), else as the word
  // after the number says ("GHz" too); empty when neither tells.
  std::string unit;
  // Where the clock cannot be read: what a run says of it, and the line it says it of (1, or
  // 0 for the whole plan). Empty when it can: plain, above 0, a double.
  std::string problem;
  std::int64_t problem_line = 1;
};

// plan: the plan's first bytes, at least up to and including its first LF, if it has one.
ClockLine ReadClockLine(std::string_view plan);
