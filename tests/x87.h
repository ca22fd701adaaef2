// The host's x87 long double as the reference the extended type must match bit for bit.
// Only for x86, where long double has the same 80-bit layout.
#pragma once

#include <cstdint>
#include <cstring>

#include "numeric/extended.h"

inline long double ToLongDouble(const Extended& x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t sig = x.significand();
  const auto top = static_cast<std::uint16_t>(x.exponent() | (x.sign() ? 0x8000 : 0));
  std::memcpy(bytes, &sig, 8);
  std::memcpy(bytes + 8, &top, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}
