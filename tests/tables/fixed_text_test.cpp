#include "tables/fixed_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(FixedTextTest, TextsOfFrequencies) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {7000.0, "  7000.000"},
      {3650.25, "  3650.250"},
      {10.7, "    10.700"},
      {-4915.2, " -4915.200"},
      {0.0625, "     0.063"},  // a tie rounds away from zero
      {1810.0625, "  1810.063"},
      {1.0005, "     1.000"},  // the double is just below the tie
      {2.0005, "     2.001"},  // and this one just above
      {0.9345, "     0.935"},
      {3204224570.8525, "3204224570.852"},  // the double is just below the tie, 19 digits on
      {9.99951, "    10.000"},  // the carry adds a digit
      {-0.0004, "    -0.000"},
      {-0.0, "    -0.000"},
      {0.0, "     0.000"},
      {99999.9995, "100000.000"},
      {123456789.123, "123456789.123"},
      {1e12, "1000000000000.000"},
      {1e20, "100000000000000000000.000"},
      {1.3292279957849158e36, "   1.3E+36"},  // 2^120: two digits and an exponent
      {-9.96e299, " -1.0E+300"},
      {std::numeric_limits<double>::max(), "  1.8E+308"},
      {4.9406564584124654e-324, "     0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedText(c.value), c.text) << c.value;
}

#if defined(__x86_64__) || defined(__i386__)
// The reference procedure on the host's x87 long double: scale into [1, 16) by powers of
// ten, take 19 digits of s × 10^17, round half up on the digit after the k + 5 kept ones.
long double HostPower(int n) {
  static const long double kPowers[] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
      1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
      1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L, 1e32L};
  return kPowers[n];
}

std::string HostText(double value) {
  long double s = std::fabs(static_cast<long double>(value));
  int k = 0;
  if (!(s < 10)) {
    for (;;) {
      const int j = std::ilogbl(s) * 19728 / 65536;
      if (j == 0) break;
      k += j;
      volatile long double t = s;
      if (j % 32 != 0) t = t / HostPower(j % 32);
      if (j / 32 != 0) t = t / HostPower(32);
      s = t;
    }
  }
  volatile long double product = s * HostPower(17);
  const auto n = static_cast<std::int64_t>(std::nearbyintl(product));
  char digits[32];
  std::snprintf(digits, sizeof digits, "%019lld", static_cast<long long>(n));
  std::string kept(digits, static_cast<std::size_t>(std::min(k + 5, 19)));
  if (k + 5 < 19 && digits[k + 5] >= '5') {
    std::size_t i = kept.size();
    while (kept[--i] == '9') kept[i] = '0';
    ++kept[i];
  }
  kept.resize(static_cast<std::size_t>(k + 5), '0');
  if (kept[0] == '0') kept.erase(0, 1);
  std::string whole = kept.substr(0, kept.size() - 3);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  std::string text = whole + "." + kept.substr(kept.size() - 3);
  if (std::signbit(value)) text = "-" + text;
  return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
}

TEST(FixedTextTest, AgreesWithTheReferenceStepsOnTheHost) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 300000; ++i) {
    double value;
    if (i % 2 == 0) {  // any bit pattern below 2^120
      std::uint64_t bits = rng() & ~(std::uint64_t{1} << 63);
      bits = std::min<std::uint64_t>(bits, std::uint64_t{1023 + 119} << 52);
      std::memcpy(&value, &bits, sizeof value);
    } else {  // near a half-thousandth, where the roundings disagree
      const auto thousandths = static_cast<double>(rng() % 100000000000ULL);
      value = (thousandths + 0.5) / 1000.0;
      value = std::nextafter(value, (rng() & 1) ? 0.0 : 1e300);
    }
    if (rng() & 1) value = -value;
    ASSERT_EQ(FixedText(value), HostText(value)) << std::hexfloat << value;
  }
}
#endif

}  // namespace
