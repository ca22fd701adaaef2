// Powers of ten and scaling by them, against exact big integers.
#include "numeric/powers_of_ten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// A natural number as little-endian 32-bit limbs, no leading zero limb.
using Natural = std::vector<std::uint32_t>;

Natural Times(Natural a, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : a) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
  return a;
}

Natural TimesPowerOfTwo(Natural a, int exponent) {
  a.insert(a.begin(), static_cast<std::size_t>(exponent / 32), 0);
  for (int i = 0; i < exponent % 32; ++i) a = Times(a, 2);
  return a;
}

Natural TimesPowerOfTen(Natural a, int exponent) {
  for (; exponent >= 9; exponent -= 9) a = Times(a, 1000000000);
  for (; exponent > 0; --exponent) a = Times(a, 10);
  return a;
}

Natural Plus(const Natural& a, const Natural& b) {
  Natural sum(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    carry += (i < a.size() ? a[i] : 0) + std::uint64_t{i < b.size() ? b[i] : 0};
    sum[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  while (sum.size() > 1 && sum.back() == 0) sum.pop_back();
  return sum;
}

bool AtMost(const Natural& a, const Natural& b) {
  if (a.size() != b.size()) return a.size() < b.size();
  return !std::lexicographical_compare(b.rbegin(), b.rend(), a.rbegin(), a.rend());
}

Natural FromUint64(std::uint64_t value) {
  Natural a{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
  while (a.size() > 1 && a.back() == 0) a.pop_back();
  return a;
}

// Whether x lies within half_ulps halves of its last place of 10^n: with x = sig × 2^s, both
// sides times 2^max(-s, 0) × 10^max(-n, 0) are whole numbers.
bool WithinOfPowerOfTen(Extended x, int n, int half_ulps) {
  const int s = x.exponent() - Extended::kBias - 63;
  const Natural scale = TimesPowerOfTen(TimesPowerOfTwo({1}, std::max(s, 0)), std::max(-n, 0));
  Natural twice_x = TimesPowerOfTen(
      TimesPowerOfTwo(FromUint64(x.significand()), std::max(s, 0) + 1), std::max(-n, 0));
  Natural twice_power = TimesPowerOfTen(TimesPowerOfTwo({1}, std::max(-s, 0) + 1), std::max(n, 0));
  Natural tolerance{0};
  for (int i = 0; i < half_ulps; ++i) tolerance = Plus(tolerance, scale);
  return AtMost(twice_x, Plus(twice_power, tolerance)) &&
         AtMost(twice_power, Plus(twice_x, tolerance));
}

TEST(PowersOfTenTest, EveryEntryIsCorrectlyRounded) {
  std::vector<int> exponents;
  for (int n = 0; n < 32; ++n) exponents.push_back(n);
  for (int n = 32; n < 512; n += 32) exponents.push_back(n);
  for (int n = 512; n <= 4608; n += 512) exponents.push_back(n);
  for (const int n : exponents) {
    EXPECT_TRUE(WithinOfPowerOfTen(PowerOfTen(n), n, 1)) << "1e" << n;
  }
}

TEST(PowersOfTenTest, KnownBitPatterns) {
  const struct {
    Extended value;
    std::uint16_t exponent;
    std::uint64_t significand;
    const char* why;
  } cases[] = {
      {PowerOfTen(0), Extended::kBias, std::uint64_t{1} << 63, "1"},
      {PowerOfTen(27), Extended::kBias + 89, 0xCECB8F27F4200F3A, "10^27, the last exact one"},
      {ScaleByPowerOfTen(Extended::FromUint64(1), -1), Extended::kBias - 4, 0xCCCCCCCCCCCCCCCD,
       "0.1, rounded up"},
      {ScaleByPowerOfTen(Extended::FromUint64(7), 3), Extended::kBias + 12, 0xDAC0000000000000,
       "7000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.exponent(), c.exponent) << c.why;
    EXPECT_EQ(c.value.significand(), c.significand) << c.why;
  }
}

// Up to three rounded steps, two of them by rounded powers: exact while 10^n is, and within
// three units of the last place of 10^n over the whole range of the type (a step that took
// the wrong power, or a power twice, is off by far more).
TEST(PowersOfTenTest, ScalingStaysCloseToTheExactPower) {
  const Extended one = Extended::FromUint64(1);
  for (int n = 0; n <= 27; ++n) {
    EXPECT_TRUE(WithinOfPowerOfTen(ScaleByPowerOfTen(one, n), n, 0)) << "1e" << n;
  }
  // Every n of the numbers plans hold, then a sample up to the ends of the range.
  for (int n = -4931; n <= 4932; n += (n < -640 || n >= 640) ? 29 : 1) {
    EXPECT_TRUE(WithinOfPowerOfTen(ScaleByPowerOfTen(one, n), n, 6)) << "1e" << n;
  }
}

TEST(PowersOfTenTest, ScalesBeyondTheTable) {
  // Zero and tiny values must survive scales far past 10^4608 in either direction.
  EXPECT_TRUE(ScaleByPowerOfTen(Extended(), -35003).IsZero());
  EXPECT_TRUE(ScaleByPowerOfTen(Extended(), 35003).IsZero());
  EXPECT_TRUE(ScaleByPowerOfTen(Extended::FromUint64(1), -6000).IsZero());
}

}  // namespace
