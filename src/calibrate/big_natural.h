// Natural numbers of any size, for the few exact sums, products and quotients of a
// calibration: a clock of 20 digits times a ratio has no room in a double or in 64 bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint32_t value);
  // digits: '0' to '9' only; empty is 0.
  static BigNatural FromDigits(std::string_view digits);
  // 10^n, n >= 0.
  static BigNatural PowerOfTen(std::int64_t n);

  bool IsZero() const { return limbs_.empty(); }
  bool IsOdd() const { return !limbs_.empty() && (limbs_[0] & 1) != 0; }
  // The decimal digits, without leading zeros; "0" for 0.
  std::string Digits() const;

  friend BigNatural operator+(const BigNatural& a, const BigNatural& b);
  // a - b for a >= b.
  friend BigNatural operator-(const BigNatural& a, const BigNatural& b);
  friend BigNatural operator*(const BigNatural& a, const BigNatural& b);
  // Negative, zero or positive as a is below, equal to or above b.
  friend int Compare(const BigNatural& a, const BigNatural& b);
  friend bool operator<(const BigNatural& a, const BigNatural& b) { return Compare(a, b) < 0; }
  friend bool operator==(const BigNatural& a, const BigNatural& b) { return a.limbs_ == b.limbs_; }

  // quotient and remainder of n ÷ d: n = quotient × d + remainder, remainder < d; d > 0.
  static void Divide(const BigNatural& n, const BigNatural& d, BigNatural& quotient,
                     BigNatural& remainder);

 private:
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
  std::uint32_t DivideSmall(std::uint32_t divisor);  // returns the remainder
  std::size_t BitLength() const;
  bool Bit(std::size_t i) const { return (limbs_[i / 32] >> (i % 32) & 1) != 0; }
  void Trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no zero limb on top
};
