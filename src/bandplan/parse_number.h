// Decimal number fields of the band plan, converted the way the tables depend on.
#pragma once

#include <cstddef>
#include <string_view>

#include "bandplan/number_scan.h"

struct ParsedNumber {
  double value;
  std::size_t error_position;  // 1-based position of the first byte that broke the syntax, or 0
};

// The value is built in extended precision: every digit as x × 10 + d, then one scaling by a
// power of ten, then the sign, then rounding to a double.
//
// A field that breaks the syntax is not rejected: its value is the digits read before the
// fault, before and after the point alike, as one whole number without scale or sign. A NUL
// ends the field: what comes before it is read as the whole field.
// Raises EOverflow when the value does not fit a double.
ParsedNumber ParseNumber(const NumberScan& scan);
// The same of a text scanned whole (see ScanNumber).
ParsedNumber ParseNumber(std::string_view text);
