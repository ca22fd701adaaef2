// What the reader keeps of a number field, however long the field: its first bytes as written,
// to quote, and a shorter text that ParseNumber reads exactly as it reads the whole field (the
// same value, the same overflow, a syntax fault at the same byte). A line of a terabyte then
// costs no more memory than a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The most digits, leading zeros aside, that never overflow as they are read: any 4,932 digits
// stay below 10^4932, under the extended range's top of 1.19 × 10^4932; 4,934 digits are at
// least 10^4933, beyond it.
constexpr std::uint64_t kMostDigits = 4932;

class NumberField {
 public:
  // Takes the next byte of the field (never a blank, a tab or a CR).
  void Add(char c);
  void Clear() { *this = NumberField(); }

  // The text for ParseNumber: the field up to and including the first byte that surely
  // breaks the number syntax, less digits that change nothing (see the .cpp).
  std::string_view text() const { return text_; }
  // The field's first bytes as written: more than a diagnostic quotes, so it still shows
  // that a long field was cut.
  std::string_view start() const { return start_; }
  bool has_digit() const { return has_digit_; }
  // Whether a digit comes before any exponent in what ParseNumber reads: "e5" and "." read as
  // 0 however they go on, as do "a5" and ",5", whose syntax breaks first.
  bool has_digit_before_exponent() const { return digit_before_exponent_; }
  // Digits from the first that is not 0, counted as far as they are kept.
  std::uint64_t significant_digits() const { return significant_; }
  // True once nothing more of the field can change text(): later bytes need no look.
  bool complete() const { return complete_; }

 private:
  enum class Part { kWhole, kFraction, kExponent };

  void TakeDigit(char c);

  std::string start_;
  std::string text_;
  bool has_digit_ = false;
  bool digit_before_exponent_ = false;
  bool exponent_seen_ = false;
  bool complete_ = false;
  Part part_ = Part::kWhole;
  int non_digits_ = 0;         // signs, points and Es so far
  bool value_is_zero_ = true;  // no digit but 0 so far, before the exponent
  std::uint64_t significant_ = 0;
  bool whole_zero_kept_ = false;
  std::uint64_t fraction_zeros_ = 0;  // kept while the value is still 0
  bool exponent_zero_kept_ = false;
  int exponent_digits_ = 0;  // kept, from the first that is not 0
};
