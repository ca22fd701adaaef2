// The generated table against powers of ten computed here with exact big integers.
#include "numeric/powers_of_ten.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 10^n as little-endian 32-bit limbs.
std::vector<std::uint32_t> PowerOfTenLimbs(int n) {
  std::vector<std::uint32_t> limbs{1};
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
  }
  return limbs;
}

bool BitAt(const std::vector<std::uint32_t>& limbs, std::size_t bit) {
  return bit / 32 < limbs.size() && (limbs[bit / 32] >> (bit % 32) & 1) != 0;
}

// (biased exponent, significand) of 10^n rounded to 64 bits, ties to even.
std::pair<int, std::uint64_t> Rounded(int n) {
  const std::vector<std::uint32_t> limbs = PowerOfTenLimbs(n);
  std::size_t bits = limbs.size() * 32;
  while (!BitAt(limbs, bits - 1)) --bits;
  std::uint64_t sig = 0;
  for (std::size_t i = 0; i < 64; ++i) {
    sig = sig << 1 | (bits >= i + 1 && BitAt(limbs, bits - 1 - i) ? 1 : 0);
  }
  bool half = bits > 64 && BitAt(limbs, bits - 65);
  bool below_half = false;
  for (std::size_t i = 0; bits > 65 && i < bits - 65; ++i) below_half |= BitAt(limbs, i);
  int exponent = static_cast<int>(bits) - 1 + Extended::kBias;
  if (half && (below_half || (sig & 1) != 0)) {
    if (++sig == 0) {
      sig = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {exponent, sig};
}

TEST(PowersOfTenTest, EveryEntryIsCorrectlyRounded) {
  std::vector<int> exponents;
  for (int n = 0; n < 32; ++n) exponents.push_back(n);
  for (int n = 32; n < 512; n += 32) exponents.push_back(n);
  for (int n = 512; n <= 4608; n += 512) exponents.push_back(n);
  for (const int n : exponents) {
    const Extended entry = PowerOfTen(n);
    const auto [exponent, sig] = Rounded(n);
    EXPECT_EQ(entry.exponent(), exponent) << "1e" << n;
    EXPECT_EQ(entry.significand(), sig) << "1e" << n;
  }
}

TEST(PowersOfTenTest, ScalesInTheDocumentedSteps) {
  // 10^-600 is 10^-24, then 10^-64, then 10^-512: three roundings, not one.
  const Extended one = Extended::FromUint64(1);
  const Extended stepwise = one / PowerOfTen(24) / PowerOfTen(64) / PowerOfTen(512);
  const Extended scaled = ScaleByPowerOfTen(one, -600);
  EXPECT_EQ(scaled.exponent(), stepwise.exponent());
  EXPECT_EQ(scaled.significand(), stepwise.significand());
  const Extended up = ScaleByPowerOfTen(Extended::FromUint64(7), 3);
  EXPECT_EQ(up.ToInt64(), 7000);
}

TEST(PowersOfTenTest, ScalesBeyondTheTable) {
  // Zero and tiny values must survive scales far past 10^4608 in either direction.
  EXPECT_TRUE(ScaleByPowerOfTen(Extended(), -35003).IsZero());
  EXPECT_TRUE(ScaleByPowerOfTen(Extended(), 35003).IsZero());
  EXPECT_TRUE(ScaleByPowerOfTen(Extended::FromUint64(1), -6000).IsZero());
}

}  // namespace
