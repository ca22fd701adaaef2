/*
 * Turns a finished scan into a double from its digits, decimals, exponent and sign alone; the text
 * overload scans first, then takes the same path.
 */
#include "bandplan/parse_number.h"

#include <cstdint>

#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"

ParsedNumber ParseNumber(const NumberScan& scan) {
  Extended x;
  const Extended ten = Extended::FromUint64(10);
  for (const char d : scan.digits) {
    x = x * ten + Extended::FromUint64(static_cast<std::uint64_t>(d - '0'));
  }
  if (!scan.plain() && !scan.ended_by_nul) return ParsedNumber{x.ToDouble(), scan.fault};
  // One combined power, so one scaling: "1.5e3" has digits 15, one decimal and exponent 3, giving
  // 15 × 10^2.
  x = ScaleByPowerOfTen(x, scan.exponent - scan.decimals);
  if (scan.negative) x = -x;
  return ParsedNumber{x.ToDouble(), 0};
}

ParsedNumber ParseNumber(std::string_view text) { return ParseNumber(ScanNumber(text)); }
