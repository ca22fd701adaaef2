/*
 * Does exact arithmetic on unsigned whole numbers held as base-2^32 limbs, carrying through 64-bit
 * intermediates. Zero is the empty limb vector, and every result leaves with a nonzero top limb,
 * because IsZero, Compare and BitLength judge a number by its limb count. Addition and MultiplyAdd
 * keep that rule by the way they carry; subtraction, multiplication and both divisions can leave
 * zeros on top and call Trim before they return. Text is converted through MultiplyAdd on the way
 * in and DivideSmall on the way out, nine decimal digits at a time.
 */
#include "calibrate/big_natural.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kBillion = 1'000'000'000;

}  // namespace

BigNatural::BigNatural(std::uint32_t value) {
  if (value != 0) limbs_.push_back(value);
}

// Leading zeros cost nothing: a chunk of 0 added to an empty number adds no limb, so "000" gives
// zero. With "1234567890123" the first pass stores 123456789, and the second multiplies by 10^4
// and adds 123.
BigNatural BigNatural::FromDigits(std::string_view digits) {
  BigNatural n;
  // Nine digits at a time: one pass over the limbs for each.
  std::size_t i = 0;
  while (i < digits.size()) {
    const std::size_t count = std::min<std::size_t>(9, digits.size() - i);
    std::uint32_t chunk = 0;
    std::uint32_t factor = 1;
    for (std::size_t j = 0; j < count; ++j, ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      factor *= 10;
    }
    n.MultiplyAdd(factor, chunk);
  }
  return n;
}

BigNatural BigNatural::PowerOfTen(std::int64_t n) {
  BigNatural power(1);
  for (; n >= 9; n -= 9) power.MultiplyAdd(kBillion, 0);
  for (; n > 0; --n) power.MultiplyAdd(10, 0);
  return power;
}

std::string BigNatural::Digits() const {
  if (IsZero()) return "0";
  BigNatural rest = *this;
  std::string digits;
  while (!rest.IsZero()) {
    std::uint32_t chunk = rest.DivideSmall(kBillion);
    // Every chunk gives nine digits, lowest first, so that zeros inside the number survive:
    // 1000000005 yields "500000000" and then "100000000". Only the padding of the topmost chunk is
    // surplus; it stands at the end of the string and is cut before the reversal.
    for (int j = 0; j < 9; ++j, chunk /= 10) digits += static_cast<char>('0' + chunk % 10);
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

BigNatural operator+(const BigNatural& a, const BigNatural& b) {
  BigNatural sum;
  std::uint64_t carry = 0;
  // Going on while a carry is left gives the overflow its own top limb, so the sum needs no Trim.
  for (std::size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry != 0; ++i) {
    if (i < a.limbs_.size()) carry += a.limbs_[i];
    if (i < b.limbs_.size()) carry += b.limbs_[i];
    sum.limbs_.push_back(static_cast<std::uint32_t>(carry));
    carry >>= 32;
  }
  return sum;
}

BigNatural operator-(const BigNatural& a, const BigNatural& b) {
  BigNatural difference = a;
  std::uint32_t borrow = 0;
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    // Needs 64 bits: a limb of 0xFFFFFFFF plus a borrow is 2^32, which would wrap to 0 in 32 bits.
    const std::uint64_t subtrahend =
        static_cast<std::uint64_t>(i < b.limbs_.size() ? b.limbs_[i] : 0) + borrow;
    borrow = a.limbs_[i] < subtrahend ? 1 : 0;
    difference.limbs_[i] = static_cast<std::uint32_t>((static_cast<std::uint64_t>(borrow) << 32) +
                                                      a.limbs_[i] - subtrahend);
  }
  difference.Trim();
  return difference;
}

BigNatural operator*(const BigNatural& a, const BigNatural& b) {
  BigNatural product;
  if (a.IsZero() || b.IsZero()) return product;
  product.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
  for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
      // Cannot overflow: the largest product plus a full limb and a full carry is exactly 2^64 -
      // 1.
      carry += static_cast<std::uint64_t>(a.limbs_[i]) * b.limbs_[j] + product.limbs_[i + j];
      product.limbs_[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    // A plain assignment is enough, since earlier rows end one limb lower and have not written
    // here.
    product.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
  }
  product.Trim();
  return product;
}

int Compare(const BigNatural& a, const BigNatural& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

// The outputs are cleared before n and d are read, so neither may be the same object as an input.
// For 7 ÷ 2 the remainder goes 1, then 3 less 2, then 3 less 2 again, which sets the two low
// quotient bits: 3, remainder 1.
void BigNatural::Divide(const BigNatural& n, const BigNatural& d, BigNatural& quotient,
                        BigNatural& remainder) {
  // Bit by bit, as on paper; the quotients of a calibration have a few dozen bits.
  quotient = BigNatural();
  remainder = BigNatural();
  const std::size_t bits = n.BitLength();
  quotient.limbs_.assign((bits + 31) / 32, 0);
  for (std::size_t i = bits; i-- > 0;) {
    remainder.MultiplyAdd(2, n.Bit(i) ? 1 : 0);
    if (!(remainder < d)) {
      remainder = remainder - d;
      quotient.limbs_[i / 32] |= std::uint32_t{1} << (i % 32);
    }
  }
  quotient.Trim();
}

// The factor must not be 0, as nothing here trims the zero limbs that would leave.
void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    carry += static_cast<std::uint64_t>(limb) * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
}

std::uint32_t BigNatural::DivideSmall(std::uint32_t divisor) {
  std::uint64_t rest = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    rest = rest << 32 | limbs_[i];
    // The rest is below the divisor at this point, so the quotient fits one limb.
    limbs_[i] = static_cast<std::uint32_t>(rest / divisor);
    rest %= divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(rest);
}

std::size_t BigNatural::BitLength() const {
  if (IsZero()) return 0;
  std::size_t bits = 32 * limbs_.size();
  // Ends because the top limb is never 0: for 5 it shifts 29 times, leaving 3 bits.
  for (std::uint32_t top = limbs_.back(); (top & 0x80000000u) == 0; top <<= 1) --bits;
  return bits;
}

void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}
