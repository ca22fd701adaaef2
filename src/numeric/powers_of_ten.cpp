/*
 * Splits an exponent into table-sized parts and applies each as one rounded operation, so the
 * order of steps affects the last bits.
 */
#include "numeric/powers_of_ten.h"

#include <algorithm>

#include "numeric/numeric_fault.h"

namespace {

#include "numeric/powers_of_ten_table.inc"

// The last valid index, not the entry count, because entry n stands for 10^(512 × n).
constexpr std::int64_t kLargeSteps = sizeof kLargePowers / sizeof kLargePowers[0] - 1;

}  // namespace

Extended PowerOfTen(int n) {
  if (n >= 0 && n < 32) return kSmallPowers[n];
  if (n >= 32 && n < 512 && n % 32 == 0) return kMediumPowers[n / 32];
  if (n >= 512 && n <= 512 * kLargeSteps && n % 512 == 0) return kLargePowers[n / 512];
  RaiseNoSuchPower();
}

Extended ScaleByPowerOfTen(Extended x, std::int64_t n) {
  const bool divide = n < 0;
  const std::int64_t magnitude = divide ? -n : n;
  const auto apply = [&](const Extended& factor) { x = divide ? x / factor : x * factor; };
  // For n = -1000 this divides by 10^8, then 10^480, then 10^512.
  if (magnitude % 32 != 0) apply(kSmallPowers[magnitude % 32]);
  if ((magnitude / 32) % 16 != 0) apply(kMediumPowers[(magnitude / 32) % 16]);
  for (std::int64_t large = magnitude / 512; large > 0;) {
    const std::int64_t step = std::min(large, kLargeSteps);
    apply(kLargePowers[step]);
    large -= step;
  }
  return x;
}
