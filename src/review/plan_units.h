// Whether the clock, the offset and the frequencies of a plan share one unit, as they must:
// a plan that mixes Hz, kHz and MHz gives tables that assemble and are wrong in every word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bandplan/reading.h"
#include "review/diagnostics.h"

// A number of the plan: its value, its text as the plan wrote it, and its line.
struct WrittenNumber {
  double value = 0;
  std::string text;
  std::int64_t line = 0;
};

// Amateur bands lie between 100 kHz and 60 MHz, so a frequency's number tells its unit: the
// ranges it covers in Hz, kHz and MHz do not overlap. The unit most frequencies have is the
// plan's. A warning goes to the clock or offset line when its number is plainly in another
// unit: its value in the plan's unit fits nothing it could be (a clock from 10 MHz to 2 GHz,
// an offset of 0 or from 200 kHz to 150 MHz) while 1000 or a million times as much or as
// little would. Says nothing when the frequencies show no unit, nor about a number that fits
// no unit either way: a clock of 5 MHz may be just that.
void SayUnitMismatches(const WrittenNumber& clock, const WrittenNumber& offset,
                       const std::vector<WrittenNumber>& frequencies, Diagnostics& diagnostics);

// The plan's unit, "Hz", "kHz" or "MHz": the unit word written after the clock's number, else
// the unit most frequencies have (as above); empty where neither tells.
std::string PlanUnit(const Reading& reading);
