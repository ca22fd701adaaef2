#include "bandplan/number_scan.h"

#include <algorithm>

#include "bandplan/plan_bytes.h"

namespace {

// Reading the next digit of a 4,934-digit number raises the overflow at the latest; later
// digits are never read.
constexpr std::uint64_t kDigitsKept = kMostDigits + 2;
// Zeros after the point and before any other digit scale the value down only. With this
// many of them, whatever digits follow, even the largest exponent read leaves less than
// 10^-10000, far below the smallest extended number: the value is 0 however many more
// there are.
constexpr std::uint64_t kFractionZerosKept = static_cast<std::uint64_t>(kExponentCap) + 10000;

bool IsLetterForDigit(char c) { return c == 'O' || c == 'o' || c == 'l' || c == 'I'; }

// The field's first bytes with the letters O and l (or I) read as digits where they stand
// among digits, first (after a sign) before one, or last, an O, after one: the first such
// letter, and the text meant; no letter where the text meant is not digits and points with
// at least one digit.
void ReadLettersAsDigits(NumberScan& scan) {
  const std::string& written = scan.written;
  std::string meant = written;
  char letter = 0;
  bool inside = true;
  const std::size_t start = !written.empty() && (written[0] == '+' || written[0] == '-') ? 1 : 0;
  for (std::size_t k = start; k < meant.size(); ++k) {
    const char c = written[k];
    if (!IsLetterForDigit(c)) continue;
    const bool first = k == start;
    const bool last = k + 1 == meant.size();
    // Before it a digit or a letter already read as one; after it a digit or such a letter.
    const bool before = !first && IsDigit(meant[k - 1]);
    const bool digit_after = !last && IsDigit(written[k + 1]);
    const bool after = digit_after || (!last && IsLetterForDigit(written[k + 1]));
    const bool zero = c == 'O' || c == 'o';
    if (!(before && after) && !(first && digit_after) && !(last && before && zero)) continue;
    if (letter == 0) letter = c;
    inside = inside && before && after;
    meant[k] = zero ? '0' : '1';
  }
  if (letter == 0 || meant.find_first_of("0123456789") == std::string::npos) return;
  for (std::size_t k = start; k < meant.size(); ++k) {
    if (!IsDigit(meant[k]) && meant[k] != '.') return;
  }
  scan.digit_letter = letter;
  scan.meant = std::move(meant);
  scan.letters_inside = inside;
}

}  // namespace

int NumberScan::WrittenDecimals() const {
  const auto after_point =
      static_cast<std::int64_t>(std::min<std::uint64_t>(decimals_written, 1u << 30));
  return static_cast<int>(std::clamp<std::int64_t>(after_point - exponent, 0, 20));
}

void NumberScanner::Add(char c) {
  ++length_;
  if (scan_.written.size() < NumberScan::kWrittenKept) scan_.written += c;
  if (state_ == State::kStart && c == ' ') return;  // only a text given whole starts so
  NoteDigits(c);
  if (state_ == State::kDone) return;
  if (c == '\0') {
    const bool ends_a_number = state_ == State::kWhole || state_ == State::kFraction ||
                               state_ == State::kExponentDigits;
    Break(c);
    scan_.ended_by_nul = ends_a_number;
    return;
  }
  const bool digit = IsDigit(c);
  const bool e = c == 'e' || c == 'E';
  const bool sign = c == '+' || c == '-';
  switch (state_) {
    case State::kStart:
    case State::kSigned:
      if (state_ == State::kStart && c == ' ') {
        return;  // only a whole text given at once starts with blanks
      } else if (state_ == State::kStart && sign) {
        scan_.negative = c == '-';
        state_ = State::kSigned;
      } else if (digit) {
        state_ = State::kWhole;
        TakeDigit(c);
      } else if (c == '.') {
        state_ = State::kFraction;
      } else if (e) {
        state_ = State::kExponent;
      } else {
        Break(c);
      }
      return;
    case State::kWhole:
    case State::kFraction:
      if (digit) {
        TakeDigit(c);
      } else if (c == '.' && state_ == State::kWhole) {
        state_ = State::kFraction;
      } else if (e) {
        state_ = State::kExponent;
      } else {
        Break(c);
      }
      return;
    case State::kExponent:
      if (sign) {
        exponent_negative_ = c == '-';
        state_ = State::kExponentSigned;
        return;
      }
      [[fallthrough]];
    case State::kExponentSigned:
    case State::kExponentDigits:
      if (!digit) return Break(c);
      state_ = State::kExponentDigits;
      exponent_size_ = std::min(exponent_size_ * 10 + (c - '0'), kExponentCap);
      scan_.exponent = exponent_negative_ ? -exponent_size_ : exponent_size_;
      return;
    case State::kDone:
      return;
  }
}

void NumberScanner::NoteDigits(char c) {
  if (signs_ended_) return;
  if (IsDigit(c)) {
    if (!exponent_seen_) scan_.has_digits = true;
  } else if ((c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') && ++non_digits_ <= 4) {
    exponent_seen_ = exponent_seen_ || c == 'e' || c == 'E';
  } else {
    signs_ended_ = true;
  }
}

void NumberScanner::Break(char c) {
  scan_.fault = length_;
  scan_.fault_byte = c;
  state_ = State::kDone;
}

void NumberScanner::TakeDigit(char c) {
  const bool fraction = state_ == State::kFraction;
  if (fraction) ++scan_.decimals_written;
  if (c == '0' && scan_.digits.empty()) {
    // Zeros before the first other digit add nothing, unless after the point, where they
    // scale what follows as far as that can show.
    if (!fraction || fraction_zeros_ == kFractionZerosKept) return;
    ++fraction_zeros_;
    ++scan_.decimals;
    return;
  }
  scan_.digits += c;
  if (fraction) ++scan_.decimals;
  // The value overflows now: nothing after this can change what the field reads as.
  if (scan_.digits.size() == kDigitsKept) state_ = State::kDone;
}

bool NumberScanner::AddAfter(char c) {
  if (unit_done_) return false;
  std::string& unit = scan_.unit_word;
  if (c == '\r' || (IsBlank(c) && unit.empty() && !unit_bracket_)) return true;
  if (c == '(' && unit.empty() && !unit_bracket_) {
    unit_bracket_ = true;
    return true;
  }
  if (IsLetter(c)) {
    if (unit.size() < NumberScan::kUnitKept) {
      unit += c;
      return true;
    }
    unit.clear();  // a word this long is no unit
  }
  unit_done_ = true;
  return false;
}

NumberScan NumberScanner::scan() const {
  NumberScan scan = scan_;
  // A field that ends before a digit, or before its exponent's digits, breaks just past its
  // end.
  if (state_ == State::kStart || state_ == State::kSigned || state_ == State::kExponent ||
      state_ == State::kExponentSigned) {
    scan.fault = length_ + 1;
    scan.fault_byte = 0;
  }
  if (scan.fault != 0) {
    for (std::size_t i = scan.fault - 1; i < scan.written.size() && IsLetter(scan.written[i]) &&
                                         scan.word_at_fault.size() < NumberScan::kUnitKept;
         ++i) {
      scan.word_at_fault += scan.written[i];
    }
    ReadLettersAsDigits(scan);
  }
  return scan;
}

NumberScan ScanNumber(std::string_view text) {
  NumberScanner scanner;
  for (const char c : text) scanner.Add(c);
  return scanner.scan();
}
