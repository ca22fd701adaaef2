// Extended precision in software: the 80-bit format with a sign, a 15-bit biased exponent
// and a 64-bit significand with an explicit integer bit, computed with integer operations
// only, so a band plan gives the same bytes on every machine whatever its long double is.
//
// Every operation rounds once, to nearest with ties to even, and underflows gradually.
// Overflow, division by zero and invalid operations raise a NumericFault instead of
// producing infinities or NaNs, so no value of this type is ever infinite or NaN.
#pragma once

#include <cstdint>

class Extended {
 public:
  static constexpr int kBias = 16383;
  static constexpr int kMaxExponent = 0x7FFF;  // reserved for infinities and NaNs

  constexpr Extended() = default;
  // The raw fields; sig must have its top bit set exactly when exponent is not 0.
  static constexpr Extended FromBits(bool sign, std::uint16_t exponent, std::uint64_t sig) {
    Extended x;
    x.sign_ = sign;
    x.exponent_ = exponent;
    x.sig_ = sig;
    return x;
  }

  // Exact. An infinite or NaN double raises kInvalid.
  static Extended FromDouble(double value);
  // Exact.
  static Extended FromUint64(std::uint64_t value);

  // Nearest double, ties to even, double subnormals included; too large raises kOverflow.
  double ToDouble() const;
  // Nearest integer, ties to even; outside the signed 64-bit range raises kInvalid.
  std::int64_t ToInt64() const;
  // e with |x| = f × 2^e, 1 <= f < 2; x must not be zero.
  int BinaryExponent() const;

  bool sign() const { return sign_; }
  std::uint16_t exponent() const { return exponent_; }
  std::uint64_t significand() const { return sig_; }
  bool IsZero() const { return sig_ == 0; }

  Extended Abs() const { return FromBits(false, exponent_, sig_); }
  Extended operator-() const { return FromBits(!sign_, exponent_, sig_); }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b) { return a + -b; }
  friend Extended operator*(Extended a, Extended b);
  // A zero divisor raises kDivideByZero, or kInvalid when the dividend is zero too.
  friend Extended operator/(Extended a, Extended b);
  // Compares values, so +0 and -0 are equal.
  friend bool operator<(Extended a, Extended b);

 private:
  bool sign_ = false;
  std::uint16_t exponent_ = 0;
  std::uint64_t sig_ = 0;
};
