// A frequency as the include files' comments show it.
#pragma once

#include <string>

// Three decimals, right-aligned in 10 columns; a longer text is written whole. "-" for any
// value with the sign bit set, so -0.0 reads -0.000.
//
// The digits follow the tables' own rule, not a correctly rounding formatter: the value is
// scaled by powers of ten into [1, 16) in extended precision, its 19 leading decimal digits
// taken, and those rounded half up (ties away from zero) to three decimals. So 0.0625 reads
// 0.063 and 0.9345 reads 0.935.
//
// From 2^120 (about 1.3e36) up, where the rule no longer holds every digit, the text is two
// significant digits and a decimal exponent: 1.3E+36.
std::string FixedText(double value);
