// A 128-bit unsigned integer as two 64-bit halves, with only the operations the extended
// type needs. Standard C++ on 64-bit halves and 32-bit pieces, so 32-bit targets compute
// the same bits as 64-bit ones without a compiler's own wide type.
#pragma once

#include <cstdint>

struct Uint128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

constexpr std::uint64_t kLow32 = 0xFFFFFFFF;

constexpr bool operator==(Uint128 a, Uint128 b) { return a.high == b.high && a.low == b.low; }
constexpr bool operator!=(Uint128 a, Uint128 b) { return !(a == b); }
constexpr bool operator<(Uint128 a, Uint128 b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

// a + b modulo 2^128.
constexpr Uint128 operator+(Uint128 a, Uint128 b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a - b modulo 2^128.
constexpr Uint128 operator-(Uint128 a, Uint128 b) {
  return {a.high - b.high - (a.low < b.low ? 1 : 0), a.low - b.low};
}

// The number of zero bits above the highest set bit of x: 0 to 63, or 64 for x = 0.
constexpr int LeadingZeros64(std::uint64_t x) {
  if (x == 0) return 64;
  // A binary search, unrolled: each step that finds its top bits clear counts them and
  // moves them out.
  int zeros = 0;
  if (x >> 32 == 0) {
    zeros += 32;
    x <<= 32;
  }
  if (x >> 48 == 0) {
    zeros += 16;
    x <<= 16;
  }
  if (x >> 56 == 0) {
    zeros += 8;
    x <<= 8;
  }
  if (x >> 60 == 0) {
    zeros += 4;
    x <<= 4;
  }
  if (x >> 62 == 0) {
    zeros += 2;
    x <<= 2;
  }
  if (x >> 63 == 0) zeros += 1;
  return zeros;
}

// The number of zero bits above the highest set bit of m: 0 to 127, or 128 for m = 0.
constexpr int LeadingZeros128(Uint128 m) {
  return m.high != 0 ? LeadingZeros64(m.high) : 64 + LeadingZeros64(m.low);
}

// m × 2^count modulo 2^128, for count >= 0 (so 0 from count 128 on).
constexpr Uint128 ShiftLeft(Uint128 m, int count) {
  if (count >= 128) return {};
  if (count >= 64) return {m.low << (count - 64), 0};
  if (count == 0) return m;
  return {(m.high << count) | (m.low >> (64 - count)), m.low << count};
}

// m shifted right by count >= 0 with every bit shifted out ORed into bit 0, so the result
// is zero exactly when m is, and inexact shifts are never mistaken for exact ones.
constexpr Uint128 ShiftRightJam(Uint128 m, int count) {
  if (count >= 128) return {0, m != Uint128{} ? 1u : 0u};
  if (count >= 64) return ShiftRightJam({0, m.high | (m.low != 0 ? 1 : 0)}, count - 64);
  if (count == 0) return m;
  const bool lost = (m.low << (64 - count)) != 0;
  return {m.high >> count, (m.high << (64 - count)) | (m.low >> count) | (lost ? 1 : 0)};
}

// The exact product a × b of any two 64-bit values, built from four 32 × 32-bit products.
constexpr Uint128 FullProduct(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_high = a >> 32;
  const std::uint64_t a_low = a & kLow32;
  const std::uint64_t b_high = b >> 32;
  const std::uint64_t b_low = b & kLow32;
  const std::uint64_t low = a_low * b_low;
  const std::uint64_t middle_a = a_high * b_low;
  const std::uint64_t middle_b = a_low * b_high;
  // At most (2^32 - 1) × 2 + (2^32 - 1)^2 = 2^64 - 1, so this sum cannot carry out.
  const std::uint64_t middle = (low >> 32) + (middle_a & kLow32) + middle_b;
  return {a_high * b_high + (middle_a >> 32) + (middle >> 32), (middle << 32) | (low & kLow32)};
}

struct Division {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// One 32-bit quotient digit: floor((top × 2^32 + next) / d) and the remainder, for
// d >= 2^63, top < d and next < 2^32.
constexpr Division DivideDigit(std::uint64_t top, std::uint64_t next, std::uint64_t d) {
  const std::uint64_t d_high = d >> 32;
  const std::uint64_t d_low = d & kLow32;
  // An estimate from the high digit alone: as d_high >= 2^31, it is at most 2 too large and
  // at most 2^32 + 1, so q × d_low below cannot overflow.
  std::uint64_t q = top / d_high;
  std::uint64_t r = top % d_high;
  // q × d > top × 2^32 + next exactly when q × d_low > r × 2^32 + next; once r reaches
  // 2^32 the right side outgrows the left and q is the quotient.
  while (r <= kLow32 && q * d_low > ((r << 32) | next)) {
    --q;
    r += d_high;
  }
  // The true remainder is below d, so arithmetic modulo 2^64 gives it exactly.
  return {q, ((top << 32) | next) - q * d};
}

// floor(n / d) and n mod d, for a normalised divisor d >= 2^63 and n.high < d, so the
// quotient fits 64 bits; two 32-bit digits of schoolbook division.
constexpr Division DivideBy64(Uint128 n, std::uint64_t d) {
  const Division high = DivideDigit(n.high, n.low >> 32, d);
  const Division low = DivideDigit(high.remainder, n.low & kLow32, d);
  return {(high.quotient << 32) | low.quotient, low.remainder};
}
