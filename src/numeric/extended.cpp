#include "numeric/extended.h"

#include <cstring>
#include <utility>

#include "numeric/uint128.h"
#include "numeric/numeric_fault.h"

// Every operation follows one path: unpack, handle zeros, form the exact result (or the
// result with every lost bit folded into a sticky bit) as a 128-bit significand m with a
// biased exponent e, meaning m × 2^(e - kBias - 127), and hand it to RoundPack.

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// The exponent that the significand of x is scaled by: 1 for subnormals, as for the
// smallest normals.
int EffectiveExponent(const Extended& x) { return x.exponent() == 0 ? 1 : x.exponent(); }

// Rounds m × 2^(e - kBias - 127) to 64 bits, ties to even, gradually underflowing.
Extended RoundPack(bool sign, int e, Uint128 m) {
  if (m == Uint128{}) return Extended::FromBits(sign, 0, 0);
  const int shift = LeadingZeros128(m);
  m = ShiftLeft(m, shift);
  e -= shift;
  if (e < 1) {  // tiny: place it on the subnormal grid before rounding
    m = ShiftRightJam(m, 1 - e);
    e = 1;
  }
  std::uint64_t sig = m.high;
  if (m.low > kTopBit || (m.low == kTopBit && (sig & 1) != 0)) {
    ++sig;
    if (sig == 0) {  // carried out of the top: 1.111…1 became 10.000…0
      sig = kTopBit;
      ++e;
    }
  }
  if (e >= Extended::kMaxExponent) RaiseOverflow();
  const int exponent = (sig & kTopBit) != 0 ? e : 0;
  return Extended::FromBits(sign, static_cast<std::uint16_t>(exponent), sig);
}

}  // namespace

Extended Extended::FromDouble(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool sign = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) RaiseInvalidOp();
  if (exponent == 0 && fraction == 0) return FromBits(sign, 0, 0);
  // A double subnormal is fraction × 2^-1074; a normal is (2^52 + fraction) × 2^(exponent-1075).
  const std::uint64_t sig = exponent == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
  const int e = (exponent == 0 ? 1 : exponent) - 1075 + 63 + kBias;
  return RoundPack(sign, e, {sig, 0});
}

Extended Extended::FromUint64(std::uint64_t value) {
  return RoundPack(false, kBias + 127, {0, value});
}

double Extended::ToDouble() const {
  std::uint64_t bits = std::uint64_t{sign_} << 63;
  if (sig_ != 0) {
    // value = 1.f × 2^p with the significand normalised.
    const int zeros = LeadingZeros64(sig_);
    const int p = EffectiveExponent(*this) - kBias - zeros;
    const std::uint64_t sig = sig_ << zeros;
    // Keep 53 bits, fewer below the double's smallest normal exponent.
    const int dropped = 11 + (p < -1022 ? -1022 - p : 0);
    const Uint128 m = ShiftRightJam({sig, 0}, dropped);
    std::uint64_t kept = m.high;
    if (m.low > kTopBit || (m.low == kTopBit && (kept & 1) != 0)) ++kept;
    // kept holds the hidden bit at 2^52 for normals, so adding it to the exponent field
    // below lands on the right field; a carry to 2^53, or a subnormal rounding up to
    // 2^52, moves the exponent on by itself.
    const std::uint64_t base = p >= -1022 ? static_cast<std::uint64_t>(p + 1022) : 0;
    if (p > 1024) RaiseOverflow();
    const std::uint64_t magnitude = (base << 52) + kept;
    if (magnitude >= (std::uint64_t{0x7FF} << 52)) RaiseOverflow();
    bits |= magnitude;
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::int64_t Extended::ToInt64() const {
  if (exponent_ < kBias - 1) return 0;  // below 0.5 in magnitude
  const int p = exponent_ - kBias;      // value = sig × 2^(p - 63)
  if (p > 63) RaiseInvalidOp();
  std::uint64_t whole;
  std::uint64_t fraction;  // the bits below the point, left-aligned
  if (p == 63) {
    whole = sig_;
    fraction = 0;
  } else if (p == -1) {
    whole = 0;
    fraction = sig_;
  } else {
    whole = sig_ >> (63 - p);
    fraction = sig_ << (p + 1);
  }
  if (fraction > kTopBit || (fraction == kTopBit && (whole & 1) != 0)) ++whole;
  if (sign_) {
    if (whole > kTopBit) RaiseInvalidOp();
    return static_cast<std::int64_t>(0 - whole);
  }
  if (whole >= kTopBit) RaiseInvalidOp();
  return static_cast<std::int64_t>(whole);
}

int Extended::BinaryExponent() const {
  return EffectiveExponent(*this) - kBias - LeadingZeros64(sig_);
}

Extended operator+(Extended a, Extended b) {
  // Two spare bits on top absorb the carry; 62 below keep every bit of an alignment
  // shift up to 62 and leave the rest to the sticky bit.
  int ea = EffectiveExponent(a) + 2;
  int eb = EffectiveExponent(b) + 2;
  Uint128 ma = ShiftLeft({0, a.sig_}, 62);
  Uint128 mb = ShiftLeft({0, b.sig_}, 62);
  if (ea < eb || (ea == eb && ma < mb)) {
    std::swap(a, b);
    std::swap(ea, eb);
    std::swap(ma, mb);
  }
  mb = ShiftRightJam(mb, ea - eb);
  if (a.sign_ == b.sign_) return RoundPack(a.sign_, ea, ma + mb);
  if (ma == mb) return Extended::FromBits(false, 0, 0);  // exact cancellation is +0
  return RoundPack(a.sign_, ea, ma - mb);
}

Extended operator*(Extended a, Extended b) {
  const bool sign = a.sign_ != b.sign_;
  const Uint128 m = FullProduct(a.sig_, b.sig_);
  return RoundPack(sign, EffectiveExponent(a) + EffectiveExponent(b) - Extended::kBias + 1, m);
}

Extended operator/(Extended a, Extended b) {
  const bool sign = a.sign_ != b.sign_;
  if (b.sig_ == 0) {
    if (a.sig_ == 0) RaiseInvalidOp();
    RaiseZeroDivide();
  }
  if (a.sig_ == 0) return Extended::FromBits(sign, 0, 0);
  const int za = LeadingZeros64(a.sig_);
  const int zb = LeadingZeros64(b.sig_);
  const std::uint64_t sa = a.sig_ << za;
  const std::uint64_t sb = b.sig_ << zb;
  // Place the dividend so that the quotient has exactly 64 bits: sa × 2^64 when sa < sb,
  // sa × 2^63 otherwise (the top dividend half stays below sb, as the division needs).
  const bool dividend_smaller = sa < sb;
  const Division q = DivideBy64(dividend_smaller ? Uint128{sa, 0} : Uint128{sa >> 1, sa << 63}, sb);
  // Rounding needs only where the remainder lies against half the divisor, so the bits
  // below the quotient are 0 when exact, one half on a tie, and just below or above it
  // otherwise; r < sb - r is 2r < sb without overflow.
  const std::uint64_t r = q.remainder;
  const std::uint64_t below = r == 0 ? 0 : r < sb - r ? 1 : r == sb - r ? kTopBit : kTopBit | 1;
  const int e = (EffectiveExponent(a) - za) - (EffectiveExponent(b) - zb) + Extended::kBias -
                (dividend_smaller ? 1 : 0);
  return RoundPack(sign, e, {q.quotient, below});
}

bool operator<(Extended a, Extended b) {
  if (a.IsZero() && b.IsZero()) return false;
  if (a.sign_ != b.sign_) return a.sign_;
  const auto magnitude_less = [](const Extended& x, const Extended& y) {
    return x.exponent_ != y.exponent_ ? x.exponent_ < y.exponent_ : x.sig_ < y.sig_;
  };
  return a.sign_ ? magnitude_less(b, a) : magnitude_less(a, b);
}
