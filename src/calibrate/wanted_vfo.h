// WANTED as a VFO frequency of the plan. The tables' comments show each VFO frequency with
// three decimals, so a WANTED taken from them may be one rounded; a calibration from it would
// be off by the rounding (2 ppm at 19 MHz for 0.00004 MHz), where the firmware makes the
// plan's own frequency ± the offset, which the plan gives exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bandplan/reading.h"
#include "calibrate/exact_decimal.h"

struct PlanVfo {
  std::size_t entry = 0;  // the entry's index
  std::int64_t line = 0;  // its frequency line
  std::string shown;      // as the tables' comments show it, without the padding
  // The frequency and the offset are plain numbers and the VFO frequency is above 0, with
  // no more digits than a number may have; then exact is it.
  bool known = false;
  ExactDecimal exact;     // the frequency ± the offset, as the plan writes them
};

// The VFO frequency of every entry read, in file order.
std::vector<PlanVfo> PlanVfos(const Reading& reading);

struct WantedVfo {
  enum class Kind {
    kAsGiven,    // WANTED is taken as written
    kExact,      // WANTED is how the tables show entries of one exact VFO frequency
    kDiffering,  // ... of different exact VFO frequencies
    kUnknown,    // ... of an entry whose exact VFO frequency the plan does not give
  };
  Kind kind = Kind::kAsGiven;
  // kExact: the first such entry; kDiffering: the first entry of each frequency; kUnknown:
  // the first entry not known.
  std::vector<PlanVfo> entries;
};

// wanted: a value RefusedValue lets through. It is an entry's VFO frequency as the tables
// show it when it reads as that text and has no more than its three decimals; and then it
// stands for the entry's exact frequency, unless it is that frequency itself.
WantedVfo WantedVfoOf(std::string_view wanted, const std::vector<PlanVfo>& vfos);
