/*
 * Turns scanned number fields into whole digits with a power of ten, then compares, adds and
 * prints them without floating-point rounding. ExactDecimalOf moves trailing zeros into the
 * exponent; SameValue relies on that form, so SumOf restores it after adding. ScaledTo brings
 * values to a common power of ten as BigNatural. ShortDecimal takes such whole numbers and writes
 * their quotient, trying one more decimal each round.
 */
#include "calibrate/exact_decimal.h"

#include <algorithm>

bool ExactDecimal::BeyondDoubles() const {
  if (digits.empty()) return false;
  // The largest double is about 1.8 × 10^308, so the exact comparison is needed just for a leading
  // digit at 10^308. Leaving early also keeps a huge exponent away from PowerOfTen.
  if (Decade() < 308) return false;
  if (Decade() > 308) return true;
  // The largest double is (2^53 - 1) × 2^971; from halfway to the next binade on, a value
  // rounds to beyond it: from (2^54 - 1) × 2^970.
  BigNatural limit(1);
  for (int i = 0; i < 54; ++i) limit = limit + limit;
  limit = limit - BigNatural(1);
  for (int i = 0; i < 970; ++i) limit = limit + limit;
  BigNatural value = BigNatural::FromDigits(digits);
  if (exponent >= 0) {
    value = value * BigNatural::PowerOfTen(exponent);
  } else {
    // A BigNatural holds no fraction, so a negative exponent scales the limit up instead of the
    // value down.
    limit = limit * BigNatural::PowerOfTen(-exponent);
  }
  return !(value < limit);
}

ExactDecimal ExactDecimalOf(const NumberScan& scan) {
  ExactDecimal number;
  number.plain = scan.plain();
  number.negative = scan.negative;
  number.digits = scan.digits;
  number.written_digits = scan.digits.size();
  if (scan.plain() || scan.ended_by_nul) number.exponent = scan.exponent - scan.decimals;
  // Zeros at the end belong in the exponent: 125000.000 is 125 × 10^3.
  while (!number.digits.empty() && number.digits.back() == '0') {
    number.digits.pop_back();
    ++number.exponent;
  }
  // Gives zero a single form; with an exponent of 3 left over, DecimalText would write 0000.
  if (number.digits.empty()) number.exponent = 0;
  return number;
}

ExactDecimal ReadExactDecimal(std::string_view text) { return ExactDecimalOf(ScanNumber(text)); }

bool SameValue(const ExactDecimal& a, const ExactDecimal& b) {
  if (a.digits.empty() || b.digits.empty()) return a.digits.empty() && b.digits.empty();
  return a.negative == b.negative && a.digits == b.digits && a.exponent == b.exponent;
}

BigNatural ScaledTo(const ExactDecimal& value, std::int64_t base) {
  // 7.1 is 71 × 10^-1, so at base -3 it becomes 71 × 10^2 = 7100.
  return BigNatural::FromDigits(value.digits) * BigNatural::PowerOfTen(value.exponent - base);
}

ExactDecimal SumOf(const ExactDecimal& a, const ExactDecimal& b) {
  ExactDecimal sum;
  if (a.digits.empty() || b.digits.empty()) {
    sum = a.digits.empty() ? b : a;
  } else {
    const std::int64_t base = std::min(a.exponent, b.exponent);
    const BigNatural x = ScaledTo(a, base);
    const BigNatural y = ScaledTo(b, base);
    // Of opposite signs, the larger one's sign is the sum's.
    const bool a_larger = y < x;
    // 7.1 + (-9) at base -1 is 71 against 90: b is larger, so the sum takes its minus sign and 90
    // - 71 = 19, which is -1.9.
    sum.negative = a.negative == b.negative || a_larger ? a.negative : b.negative;
    const BigNatural whole = a.negative == b.negative ? x + y : a_larger ? x - y : y - x;
    sum.digits = whole.IsZero() ? "" : whole.Digits();
    sum.exponent = base;
    while (!sum.digits.empty() && sum.digits.back() == '0') {
      sum.digits.pop_back();
      ++sum.exponent;
    }
    if (sum.digits.empty()) sum = ExactDecimal{};
  }
  // Set after the reset above, which would clear it.
  sum.plain = a.plain && b.plain;
  sum.written_digits = sum.digits.size();
  return sum;
}

std::string DecimalText(const ExactDecimal& value, int min_decimals) {
  std::string text = value.digits.empty() ? "0" : value.digits;
  if (value.exponent > 0) text.append(static_cast<std::size_t>(value.exponent), '0');
  std::size_t decimals = value.exponent < 0 ? static_cast<std::size_t>(-value.exponent) : 0;
  // Leaves a digit before the point: 5 × 10^-3 becomes 0005, then 0.005.
  if (text.size() <= decimals) text.insert(0, decimals + 1 - text.size(), '0');
  const auto least = static_cast<std::size_t>(std::max(min_decimals, 0));
  if (decimals < least) {
    text.append(least - decimals, '0');
    decimals = least;
  }
  if (decimals > 0) text.insert(text.size() - decimals, ".");
  if (value.negative && !value.digits.empty()) text.insert(0, "-");
  return text;
}

std::string ShortDecimal(const BigNatural& numerator, const BigNatural& denominator,
                         int tolerance_decimals, bool nonzero) {
  BigNatural scaled = numerator;
  for (int decimals = 0;; ++decimals) {
    // The nearest number of `decimals` digits after the point is rounded / 10^decimals.
    BigNatural quotient;
    BigNatural remainder;
    BigNatural::Divide(scaled, denominator, quotient, remainder);
    const BigNatural twice = remainder + remainder;
    const int half = Compare(twice, denominator);
    const bool up = half > 0 || (half == 0 && quotient.IsOdd());
    const BigNatural rounded = up ? quotient + BigNatural(1) : quotient;
    // Distance from the rounded value, in units of 1 / (denominator × 10^decimals). For 1999 ÷
    // 1000 and two tolerance decimals, the first round gives 2 with error 1; 1 × 100 does not
    // exceed 1000, so "2" is returned.
    const BigNatural error = up ? denominator - remainder : remainder;
    // error / (denominator × 10^decimals) <= 10^-tolerance_decimals
    const bool close =
        decimals >= tolerance_decimals ||
        !(denominator < error * BigNatural::PowerOfTen(tolerance_decimals - decimals));
    // With nonzero, the numerator must be above 0, or the loop would find nothing to return.
    if (close && !(nonzero && rounded.IsZero())) {
      std::string digits = rounded.Digits();
      if (decimals == 0) return digits;
      const auto point = static_cast<std::size_t>(decimals);
      if (digits.size() <= point) digits.insert(0, point + 1 - digits.size(), '0');
      digits.insert(digits.size() - point, ".");
      return digits;
    }
    scaled = scaled * BigNatural(10);
  }
}
