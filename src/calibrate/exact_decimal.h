// Decimal numbers read and written exactly: a number field as the digits and the power of ten
// it stands for, and a quotient written with no more digits than a tolerance asks for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bandplan/number_scan.h"
#include "calibrate/big_natural.h"

// The value ParseNumber makes of a scanned number field, without rounding: digits × 10^exponent.
struct ExactDecimal {
  bool plain = false;  // the whole text is a number; a NUL breaks the syntax too
  bool negative = false;
  // The digits ParseNumber reads, leading and trailing zeros aside; of a text that is not
  // plain, those before the byte that broke the syntax, unscaled (exponent 0).
  std::string digits;
  std::size_t written_digits = 0;  // digits as written, leading zeros aside, trailing ones not
  std::int64_t exponent = 0;

  // The power of ten of the leading digit; meaningless for no digits.
  std::int64_t Decade() const { return static_cast<std::int64_t>(digits.size()) - 1 + exponent; }
  // True when the value is too large for a double: it rounds to beyond the largest one.
  bool BeyondDoubles() const;
};

ExactDecimal ExactDecimalOf(const NumberScan& scan);
// The same of a text scanned whole (see ScanNumber).
ExactDecimal ReadExactDecimal(std::string_view text);

// Equal values, whatever their signs where they are 0.
bool SameValue(const ExactDecimal& a, const ExactDecimal& b);
// value ÷ 10^base as a whole number, its sign aside; base is at most value's exponent.
BigNatural ScaledTo(const ExactDecimal& value, std::int64_t base);
// a + b, exactly: as many digits as the two span, so keep them apart by few powers of ten.
// Plain where both are.
ExactDecimal SumOf(const ExactDecimal& a, const ExactDecimal& b);
// The value as plain decimal text, no exponent, a "-" before it when below 0, with at least
// min_decimals digits after the point (zeros added).
std::string DecimalText(const ExactDecimal& value, int min_decimals = 0);

// numerator ÷ denominator (denominator > 0) as plain decimal text, no exponent, with the
// fewest digits after the point whose value lies within 10^-tolerance_decimals of it; among
// texts of as many digits, the nearest (a tie to an even last digit). With nonzero, "0" is
// passed over for the first text that is not 0, however many digits that takes.
std::string ShortDecimal(const BigNatural& numerator, const BigNatural& denominator,
                         int tolerance_decimals, bool nonzero = false);
