#include "bandplan/number_field.h"

#include "bandplan/parse_number.h"
#include "bandplan/plan_bytes.h"

namespace {

constexpr std::size_t kStartKept = 64;
// A number holds at most four bytes that are not digits: a sign, a point, an E and the
// exponent's sign. A fifth, or any byte that is none of these, breaks the syntax at or before
// it, so no byte after it reaches the value.
constexpr int kMostNonDigits = 4;
// Reading the next digit of a 4,934-digit number raises the overflow at the latest; later
// digits are never read.
constexpr std::uint64_t kDigitsKept = kMostDigits + 2;
// Zeros after the point and before any other digit scale the value down only. With this
// many of them, whatever digits follow, even the largest exponent read leaves less than
// 10^-10000, far below the smallest extended number: the value is 0 however many more
// there are. Where the syntax breaks instead, the value is the digits alone, also the same.
constexpr std::uint64_t kFractionZerosKept = static_cast<std::uint64_t>(kExponentCap) + 10000;
// An exponent of eight digits, leading zeros aside, is 10^7 or more: read as the cap.
constexpr int kExponentDigitsKept = 8;

bool IsNonDigitOfNumber(char c) { return c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'; }

}  // namespace

void NumberField::Add(char c) {
  if (start_.size() < kStartKept) start_ += c;
  if (IsDigit(c)) has_digit_ = true;
  if (complete_) return;
  if (c == 'e' || c == 'E') exponent_seen_ = true;
  if (IsDigit(c)) {
    if (!exponent_seen_) digit_before_exponent_ = true;
    return TakeDigit(c);
  }
  text_ += c;
  if (!IsNonDigitOfNumber(c) || ++non_digits_ > kMostNonDigits) {
    complete_ = true;  // a NUL too: ParseNumber ends the field there
  } else if (c == '.' && part_ == Part::kWhole) {
    part_ = Part::kFraction;
  } else if ((c == 'e' || c == 'E') && part_ != Part::kExponent) {
    part_ = Part::kExponent;
  }
}

void NumberField::TakeDigit(char c) {
  if (part_ == Part::kExponent) {
    if (c == '0' && exponent_digits_ == 0) {
      if (exponent_zero_kept_) return;
      exponent_zero_kept_ = true;
    } else if (exponent_digits_ == kExponentDigitsKept) {
      return;
    } else {
      ++exponent_digits_;
    }
    text_ += c;
    return;
  }
  if (c == '0' && value_is_zero_) {
    if (part_ == Part::kWhole) {
      if (whole_zero_kept_) return;
      whole_zero_kept_ = true;
    } else if (fraction_zeros_ == kFractionZerosKept) {
      return;
    } else {
      ++fraction_zeros_;
    }
    text_ += c;
    return;
  }
  value_is_zero_ = false;
  text_ += c;
  if (++significant_ == kDigitsKept) complete_ = true;
}
