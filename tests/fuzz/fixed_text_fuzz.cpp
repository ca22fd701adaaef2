// Frequency text against the short form of its rule, computed here with exact integers:
// for m = |value| below 10^14, round m (ties to even) to 17 - k decimals, then that (half up)
// to three, where k = 0 below 16 and otherwise floor(log2(m) × 19728 / 65536), plus one
// while m is still 16 × 10^k or more.
#include <cmath>
#include <cstring>

#include "fuzz_checks.h"
#include "tables/fixed_text.h"

namespace {

using U128 = unsigned __int128;

U128 PowerOfTen(int n) {
  U128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// floor or nearest-even of n / 2^shift.
U128 ShiftRoundEven(U128 n, int shift) {
  if (shift <= 0) return n << -shift;
  if (shift >= 128) return 0;  // n < 2^110 here, so below one half
  const U128 whole = n >> shift;
  const U128 rest = n - (whole << shift);
  const U128 half = U128{1} << (shift - 1);
  return whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
}

std::string ShortRule(double value) {
  int binary_exponent;
  const double fraction = std::frexp(std::fabs(value), &binary_exponent);
  // m = mantissa × 2^scale exactly, mantissa below 2^53.
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int scale = binary_exponent - 53;
  int k = 0;
  if (std::fabs(value) >= 16) {
    k = (binary_exponent - 1) * 19728 / 65536;
    const U128 threshold = 16 * PowerOfTen(k);  // is m >= 16 × 10^k?
    const bool above = scale >= 0 ? (U128{mantissa} << scale) >= threshold
                                  : U128{mantissa} >= (threshold << -scale);
    if (above) ++k;
  }
  const U128 units = ShiftRoundEven(U128{mantissa} * PowerOfTen(17 - k), -scale);
  const U128 thousandths = (units + 5 * PowerOfTen(13 - k)) / PowerOfTen(14 - k);
  std::string text = std::to_string(static_cast<unsigned long long>(thousandths / 1000)) + ".";
  const auto decimals = static_cast<unsigned>(thousandths % 1000);
  text += std::to_string(decimals / 100) + std::to_string(decimals / 10 % 10) +
          std::to_string(decimals % 10);
  if (std::signbit(value)) text = "-" + text;
  return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = Take<double>(data, size);
  if (!std::isfinite(value)) return 0;
  const std::string text = FixedText(value);
  Expect(text.size() >= 10, "a text narrower than its column");
  if (std::fabs(value) < 1e14) {
    Expect(text == ShortRule(value), "text differs from the short rule");
  }
  return 0;
}
