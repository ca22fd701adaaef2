// Decimal number fields of the band plan, converted the way the tables depend on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// An exponent is read as at most this: so large an exponent already overflows or underflows
// every digit string that does not overflow by itself.
constexpr std::int64_t kExponentCap = 1'000'000;

struct ParsedNumber {
  double value;
  std::size_t error_position;  // 1-based position of the first byte that broke the syntax, or 0
};

// Syntax: blanks, an optional sign, digits with an optional "." among or around them, an
// optional exponent ("E" or "e", an optional sign, at least one digit), and nothing else. A
// NUL ends the field. The value is built in extended precision: every digit as x × 10 + d,
// then one scaling by a power of ten, then the sign, then rounding to a double.
//
// A field that breaks the syntax is not rejected: its value is the digits read before the
// fault, before and after the point alike, as one whole number without scale or sign.
// Raises EOverflow when the value does not fit a double.
ParsedNumber ParseNumber(std::string_view field);
