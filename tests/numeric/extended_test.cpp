// Boundary cases of the extended type, each with the reason it is here.
#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "caught_failure.h"

namespace {

// The significand keeps its leading bit explicit, so kTop with exponent kBias is exactly 1, and
// one unit of its last place is 2^-63.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr int kBias = Extended::kBias;

// Takes an int so that callers can write kBias - 64 without a cast. The narrowing would wrap a
// negative exponent, so callers stay within 0 to 0x7FFE.
Extended Bits(bool sign, int exponent, std::uint64_t sig) {
  return Extended::FromBits(sign, static_cast<std::uint16_t>(exponent), sig);
}
Extended D(double value) { return Extended::FromDouble(value); }

// Gives sign, exponent and significand as text. Comparing this text tells -0 from +0 and holds a
// result to its exact bits, and a failed check prints the fields.
std::string Show(const Extended& x) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%04X:%016llX", x.sign() ? '-' : '+', x.exponent(),
                static_cast<unsigned long long>(x.significand()));
  return text;
}



struct ArithmeticCase {
  const char* why;
  // Computed while the table is being built, so an operation that raises ends the test before any
  // row is compared.
  Extended result;
  Extended expected;
};

TEST(ExtendedTest, RoundsArithmeticAtTheEdges) {
  const Extended one = D(1);
  const Extended half_ulp = Bits(false, kBias - 64, kTop);  // 2^-64, half of 1's last place
  const Extended tiniest = Bits(false, 0, 1);               // 2^-16445
  const Extended largest = Bits(false, 0x7FFE, ~std::uint64_t{0});
  // The sticky row computes 2 - (2^-64 + 2^-127). The exact result lies just below the midpoint
  // between 2 - 2^-63 and 2, so it rounds down to all ones; if the 2^-127 were dropped, it would
  // look like a tie and go to the even 2. The subnormal rows count in units of 2^-16445: 1 / 2 is
  // a tie between 0 and 1, and 3 / 2 is a tie between 1 and 2, each going to the even one.
  const ArithmeticCase cases[] = {
      {"a tie keeps the even significand", one + half_ulp, one},
      {"a tie on an odd significand rounds up", Bits(false, kBias, kTop | 1) + half_ulp,
       Bits(false, kBias, kTop | 2)},
      {"just above a tie rounds up", one + Bits(false, kBias - 64, kTop | 1),
       Bits(false, kBias, kTop | 1)},
      {"a carry out of the significand moves to the next binade",
       Bits(false, kBias, ~std::uint64_t{0}) + half_ulp, Bits(false, kBias + 1, kTop)},
      {"cancellation to zero is +0", one - one, Bits(false, 0, 0)},
      {"-0 plus -0 stays -0", Bits(true, 0, 0) + Bits(true, 0, 0), Bits(true, 0, 0)},
      {"cancellation leaves an exact small difference", Bits(false, kBias, kTop | 1) - one,
       Bits(false, kBias - 63, kTop)},
      {"a huge exponent gap leaves the larger operand", one - Bits(false, 1, kTop), one},
      {"a sticky bit far below decides a tie in subtraction",
       Bits(false, kBias + 1, kTop) - Bits(false, kBias - 64, kTop | 1),
       Bits(false, kBias, ~std::uint64_t{0})},
      {"half the smallest subnormal is a tie to zero", tiniest / D(2), Bits(false, 0, 0)},
      {"three halves of it is a tie to two", (tiniest * D(3)) / D(2), Bits(false, 0, 2)},
      {"a subnormal that rounds up becomes the smallest normal",
       Bits(false, 0, ~std::uint64_t{0} >> 1) + tiniest, Bits(false, 1, kTop)},
      {"products of subnormals underflow to signed zero", -tiniest * tiniest, Bits(true, 0, 0)},
      {"one third is inexact in its last place", one / D(3),
       Bits(false, kBias - 2, 0xAAAAAAAAAAAAAAABULL)},
      {"the largest value survives division by one", largest / one, largest},
  };
  for (const ArithmeticCase& c : cases) {
    EXPECT_EQ(Show(c.result), Show(c.expected)) << c.why;
  }
}

TEST(ExtendedTest, RaisesItsFailures) {
  EXPECT_EQ(FailureClassOf([] { Bits(false, 0x7FFE, ~std::uint64_t{0}) * D(2); }), "EOverflow");
  EXPECT_EQ(FailureClassOf([] { D(1) / D(0); }), "EZeroDivide");
  // A zero divisor alone does not settle the class: 0 / 0 is invalid, while 1 / 0 above is a
  // division by zero.
  EXPECT_EQ(FailureClassOf([] { D(0) / D(0); }), "EInvalidOp");
  // Twice DBL_MAX is still within the exponent range of Extended, so the product raises nothing;
  // only the conversion back, in the next check, overflows.
  EXPECT_EQ(FailureClassOf([] { D(DBL_MAX) * D(2); }), "none");
  EXPECT_EQ(FailureClassOf([] { (D(DBL_MAX) * D(2)).ToDouble(); }), "EOverflow");
  EXPECT_EQ(FailureClassOf([] { Extended::FromDouble(HUGE_VAL); }), "EInvalidOp");
  // 2^63 is one past INT64_MAX, whereas -2^63 is INT64_MIN itself, so the limits differ by sign.
  EXPECT_EQ(FailureClassOf([] { D(9223372036854775808.0).ToInt64(); }), "EInvalidOp");
  EXPECT_EQ(FailureClassOf([] { D(-9223372036854775808.0).ToInt64(); }), "none");
}

TEST(ExtendedTest, ConvertsToIntegersTiesToEven) {
  // 0.49999999999999994 is the largest double below one half; adding 0.5 in double and truncating
  // would give 1. 4294967295.5 is a tie whose even neighbour is 2^32, so rounding up carries past
  // 32 bits.
  const struct {
    double value;
    std::int64_t expected;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-0.5, 0},
               {-1.5, -2},
               {0.49999999999999994, 0},
               {4294967295.5, 4294967296},
               {-9223372036854775808.0, INT64_MIN}};
  for (const auto& c : cases) EXPECT_EQ(D(c.value).ToInt64(), c.expected) << c.value;
}

TEST(ExtendedTest, RoundsToDoubleAtTheDoublesEdges) {
  // A normal double keeps 53 of the 64 significand bits, so 11 are dropped and 0x400 is the half.
  // The first row ends in 0x3FF, one below it, and rounds down. The smallest subnormal is 2^-1074:
  // kBias - 1075 with kTop is half of it, and the 1.5 units of the even-tie row go to 2.
  const struct {
    const char* why;
    Extended value;
    double expected;
  } cases[] = {
      {"just under the overflow threshold rounds down to the largest double",
       Bits(false, kBias + 1023, ~std::uint64_t{0} << 11 | 0x3FF), DBL_MAX},
      {"a tie below the smallest subnormal goes to zero", Bits(false, kBias - 1075, kTop), 0.0},
      {"just above that tie gives the smallest subnormal", Bits(false, kBias - 1075, kTop | 1),
       4.9406564584124654e-324},
      {"a subnormal tie rounds to even", Bits(false, kBias - 1074, kTop | (kTop >> 1)),
       2 * 4.9406564584124654e-324},
      {"negative zero keeps its sign", Bits(true, 0, 0), -0.0},
  };
  for (const auto& c : cases) {
    const double got = c.value.ToDouble();
    // Compares bytes because == holds 0.0 and -0.0 equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&got, &c.expected, sizeof got), 0) << c.why << ": " << got;
  }
  // Shifting by 10 leaves 0x400 in the dropped bits, an exact tie. The 53 kept bits are all ones,
  // hence odd, so it rounds up and carries to 2^1024, which no finite double holds.
  EXPECT_EQ(FailureClassOf([] { Bits(false, kBias + 1023, ~std::uint64_t{0} << 10).ToDouble(); }),
            "EOverflow")
      << "the overflow threshold itself rounds up to infinity";
}

}  // namespace
