#include "bandplan/parse_number.h"

#include <cstdint>

#include "bandplan/plan_bytes.h"
#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"

ParsedNumber ParseNumber(std::string_view field) {
  field = field.substr(0, field.find('\0'));
  std::size_t i = 0;
  const auto at = [&](char c) { return i < field.size() && field[i] == c; };
  const auto digit_here = [&] { return i < field.size() && IsDigit(field[i]); };

  Extended x;
  const Extended ten = Extended::FromUint64(10);
  const auto take_digit = [&] {
    x = x * ten + Extended::FromUint64(static_cast<std::uint64_t>(field[i++] - '0'));
  };
  const auto fault = [&] { return ParsedNumber{x.ToDouble(), i + 1}; };

  while (at(' ')) ++i;
  bool negative = false;
  if (at('+') || at('-')) negative = field[i++] == '-';
  if (i == field.size()) return fault();

  while (digit_here()) take_digit();
  std::int64_t decimals = 0;
  if (at('.')) {
    ++i;
    for (; digit_here(); ++decimals) take_digit();
  }
  std::int64_t exponent = 0;
  if (at('E') || at('e')) {
    ++i;
    bool exponent_negative = false;
    if (at('+') || at('-')) exponent_negative = field[i++] == '-';
    if (!digit_here()) return fault();
    for (; digit_here(); ++i) {
      exponent = exponent * 10 + (field[i] - '0');
      if (exponent > kExponentCap) exponent = kExponentCap;
    }
    if (exponent_negative) exponent = -exponent;
  }
  if (i != field.size()) return fault();

  x = ScaleByPowerOfTen(x, exponent - decimals);
  if (negative) x = -x;
  return ParsedNumber{x.ToDouble(), 0};
}
