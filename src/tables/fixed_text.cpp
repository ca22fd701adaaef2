#include "tables/fixed_text.h"

#include <cstdint>
#include <cstdio>

#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"

namespace {

constexpr std::size_t kWidth = 10;

// Raises a run of decimal digits by one in its last place, carrying through nines.
void IncrementDigits(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return;
    }
    *digit = '0';
  }
  digits.insert(0, "1");
}

// The first count digits of digits, rounded half up on the one digit after them (a carry
// out of the first digit adds one), and padded with zeros when digits is shorter.
std::string KeepRounded(const std::string& digits, std::size_t count) {
  std::string kept = digits.substr(0, count);
  if (count < digits.size() && digits[count] >= '5') IncrementDigits(kept);
  if (kept.size() < count) kept.resize(count, '0');
  return kept;
}

// A magnitude m as 19 decimal digits D and k, with m ≈ D × 10^(k - 17).
struct Decimal {
  std::string digits;
  int k;
};

// m is divided by 10^j while j = floor(log10(2) × binary exponent) is not 0, which leaves it
// in [1, 16) unless it started below 10, then multiplied by 10^17. 19728 / 65536 is log10(2)
// rounded so that j never overshoots.
Decimal ToDecimal(Extended m) {
  int k = 0;
  if (!(m < Extended::FromUint64(10))) {
    for (;;) {
      const int j = m.BinaryExponent() * 19728 / 65536;
      if (j == 0) break;
      k += j;
      m = ScaleByPowerOfTen(m, -j);
    }
  }
  const std::int64_t n = (m * PowerOfTen(17)).ToInt64();  // below 1.6e18: 19 digits
  char digits[20];
  std::snprintf(digits, sizeof digits, "%019lld", static_cast<long long>(n));
  return {digits, k};
}

std::string FixedDigits(const Decimal& decimal) {
  std::string kept = KeepRounded(decimal.digits, static_cast<std::size_t>(decimal.k + 5));
  if (kept.front() == '0') kept.erase(0, 1);
  const std::size_t point = kept.size() - 3;
  std::size_t first = kept.find_first_not_of('0');
  if (first == std::string::npos || first >= point) first = point - 1;
  return kept.substr(first, point - first) + "." + kept.substr(point);
}

std::string ExponentDigits(const Decimal& decimal) {
  const bool ten_or_more = decimal.digits.front() != '0';
  int exponent = decimal.k + (ten_or_more ? 1 : 0);
  std::string kept = KeepRounded(decimal.digits.substr(ten_or_more ? 0 : 1), 2);
  if (kept.size() > 2) {  // 9.95 rounded up to 10
    kept.pop_back();
    ++exponent;
  }
  return kept.substr(0, 1) + "." + kept.substr(1) + "E+" + std::to_string(exponent);
}

}  // namespace

std::string FixedText(double value) {
  const Extended x = Extended::FromDouble(value);
  const Extended two_to_120 =
      Extended::FromBits(false, Extended::kBias + 120, std::uint64_t{1} << 63);
  const Decimal decimal = ToDecimal(x.Abs());
  std::string text = x.Abs() < two_to_120 ? FixedDigits(decimal) : ExponentDigits(decimal);
  if (x.sign()) text.insert(0, "-");
  if (text.size() < kWidth) text.insert(0, kWidth - text.size(), ' ');
  return text;
}
