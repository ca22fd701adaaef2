/*
 * Checks unsigned whole-number arithmetic of unlimited size, with decimal text as the way in and
 * out. Random operands are first held against 64-bit machine results; beyond that range no
 * reference exists, so larger values are checked by identities such as dividing a product back.
 * Fixed values then cover long carries, zero and leading zeros. The generators have constant
 * seeds, so a failing round comes back on the next run.
 */
#include "calibrate/big_natural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

BigNatural Of(std::uint64_t value) { return BigNatural::FromDigits(std::to_string(value)); }

// The first digit is never 0, so the text equals what Digits() writes and the value can serve as a
// divisor.
std::string RandomDigits(std::mt19937_64& random) {
  const auto count = static_cast<std::size_t>(1 + random() % 60);
  std::string digits(1, static_cast<char>('1' + random() % 9));
  while (digits.size() < count) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Within 64 bits the machine's own arithmetic is the reference.
TEST(BigNaturalTest, AgreesWithMachineArithmetic) {
  std::mt19937_64 random(25);
  for (int round = 0; round < 20000; ++round) {
    const std::uint64_t a = random() >> (random() % 64);
    // A shift of 32 to 63 leaves b below 2^32 and makes it 0 quite often.
    const std::uint64_t b = random() >> (32 + random() % 32);
    // Halving a keeps the reference sum below 2^64, where it would otherwise wrap.
    EXPECT_EQ((Of(a >> 1) + Of(b)).Digits(), std::to_string((a >> 1) + b));
    EXPECT_EQ(Of(a).Digits(), std::to_string(a));
    if (a >= b) {
      EXPECT_EQ((Of(a) - Of(b)).Digits(), std::to_string(a - b));
    }
    // Both factors are below 2^32, so the machine product fits in 64 bits.
    const std::uint64_t small = a >> 32;
    EXPECT_EQ((Of(small) * Of(b)).Digits(), std::to_string(small * b));
    EXPECT_EQ(Compare(Of(a), Of(b)), a < b ? -1 : a > b ? 1 : 0);
    if (b != 0) {
      BigNatural quotient;
      BigNatural remainder;
      BigNatural::Divide(Of(a), Of(b), quotient, remainder);
      EXPECT_EQ(quotient.Digits(), std::to_string(a / b)) << a << " / " << b;
      EXPECT_EQ(remainder.Digits(), std::to_string(a % b)) << a << " % " << b;
    }
  }
}

// Beyond 64 bits: a product divided by one factor gives the other, a remainder added
// comes back, and decimal digits read back as written.
TEST(BigNaturalTest, LargeNumbersDivideBackExactly) {
  std::mt19937_64 random(1);
  for (int round = 0; round < 300; ++round) {
    const BigNatural a = BigNatural::FromDigits(RandomDigits(random));
    const std::string b_digits = RandomDigits(random);
    const BigNatural b = BigNatural::FromDigits(b_digits);
    EXPECT_EQ(b.Digits(), b_digits);
    const BigNatural r = BigNatural::FromDigits(RandomDigits(random));
    BigNatural remainder_wanted;
    BigNatural ignored;
    // Without this reduction, r could hold b several times over and the quotient below would
    // exceed a.
    BigNatural::Divide(r, b, ignored, remainder_wanted);  // below b
    BigNatural quotient;
    BigNatural remainder;
    BigNatural::Divide(a * b + remainder_wanted, b, quotient, remainder);
    EXPECT_EQ(quotient, a);
    EXPECT_EQ(remainder, remainder_wanted);
    EXPECT_EQ((a * b + remainder_wanted) - a * b, remainder_wanted);
  }
}

TEST(BigNaturalTest, CarriesAndBorrowsAcrossManyLimbs) {
  const BigNatural nines = BigNatural::FromDigits(std::string(100, '9'));
  EXPECT_EQ((nines + BigNatural(1)).Digits(), "1" + std::string(100, '0'));
  EXPECT_EQ(nines + BigNatural(1), BigNatural::PowerOfTen(100));
  EXPECT_EQ(BigNatural::PowerOfTen(100) - BigNatural(1), nines);
  EXPECT_EQ(BigNatural::PowerOfTen(0).Digits(), "1");
  EXPECT_EQ(BigNatural().Digits(), "0");
  EXPECT_EQ(BigNatural::FromDigits("000120").Digits(), "120");
  EXPECT_TRUE((nines - nines).IsZero());
}

}  // namespace
