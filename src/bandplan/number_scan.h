// The one reading of a number field's text: what a scan of its bytes finds, from which the
// value, the exact decimal, the diagnostics' quoting and every judgement of the field are
// taken. No other code reads a number's text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The most digits, leading zeros aside, that never overflow as they are read: any 4,932 digits
// stay below 10^4932, under the extended range's top of 1.19 × 10^4932; 4,934 digits are at
// least 10^4933, beyond it.
constexpr std::uint64_t kMostDigits = 4932;

// An exponent is read as at most this: so large an exponent already overflows or underflows
// every digit string that does not overflow by itself.
constexpr std::int64_t kExponentCap = 1'000'000;

// Syntax: an optional sign, digits with an optional "." among or around them, an optional
// exponent ("E" or "e", an optional sign, at least one digit), and nothing else. A NUL ends
// the field. Of a long field only what can change the value is kept, so a field of a
// terabyte costs no more memory than a short one.
struct NumberScan {
  std::string written;  // the field's first bytes as written, to quote (more than are shown)
  bool negative = false;
  // The digits before any exponent, before and after the point, from the first that is not
  // 0, as far as they can matter (a digit past the most ever overflows).
  std::string digits;
  // How many digits stood after the point: zeros before the first other digit counted only
  // as far as they can change the value.
  std::int64_t decimals = 0;
  std::uint64_t decimals_written = 0;  // digits after the point as written, every one
  std::int64_t exponent = 0;           // signed, its size capped at kExponentCap
  // Where the syntax breaks, 1-based (past the end for a field that ends too soon, and at a
  // NUL, which ends the field), or 0; and the byte there, 0 past the end.
  std::size_t fault = 0;
  char fault_byte = 0;
  // The fault is a NUL that ends a number otherwise plain: the value is that number's.
  bool ended_by_nul = false;
  // A digit before any exponent, among the bytes a number is written with (digits, signs,
  // points and Es, at most four of those), up to the first other byte: "e5", "." and "a5"
  // have none, "--5" (which reads as 0, its syntax broken) has.
  bool has_digits = false;
  // Of a field whose syntax breaks: the word of letters that starts at the fault ("kHz" of
  // "10kHz"), as far as kUnitKept letters; and where the letters O and l (or I) that stand
  // among its digits, first before one or, an O, last after one read as 0 and 1 make its
  // first bytes a plain number ("71O0", "7l00", "l810", "90OO"), the first such letter and
  // that number. Empty otherwise.
  std::string word_at_fault;
  char digit_letter = 0;
  std::string meant;
  // Every such letter stands between digits: the number is meant whatever it is, where a
  // letter first or last is a digit only where the number meant fits.
  bool letters_inside = false;
  // The word of letters right after the field, blanks and one "(" between, if at most
  // kUnitKept letters ("kHz" of "10 kHz" and of "10 (kHz)"); else empty.
  std::string unit_word;

  static constexpr std::size_t kWrittenKept = 64;
  static constexpr std::size_t kUnitKept = 8;

  bool plain() const { return fault == 0; }
  // Digits after the point the value has as written, its exponent counted, 0 to 20: 4915.2
  // has 1, 1.5e3 none.
  int WrittenDecimals() const;
};

// Scans a field byte by byte, as the reader meets them: the line reader hands a line out in
// pieces, so the field may arrive in many.
class NumberScanner {
 public:
  // Takes the next byte of the field.
  void Add(char c);
  // Takes a byte after the field into the unit word; false once the word has ended.
  bool AddAfter(char c);
  void Clear() { *this = NumberScanner(); }
  // The scan of the field as taken so far, as if it ended here.
  NumberScan scan() const;
  bool has_digits() const { return scan_.has_digits; }

 private:
  enum class State { kStart, kSigned, kWhole, kFraction, kExponent, kExponentSigned,
                     kExponentDigits, kDone };

  void NoteDigits(char c);
  void Break(char c);
  void TakeDigit(char c);

  NumberScan scan_;
  State state_ = State::kStart;
  std::size_t length_ = 0;
  bool exponent_negative_ = false;
  std::int64_t exponent_size_ = 0;
  std::uint64_t fraction_zeros_ = 0;  // kept while the value is still 0
  bool unit_done_ = false;
  bool unit_bracket_ = false;  // the "(" before the unit word
  // For has_digits: the bytes a number is written with have ended; how many of them were not
  // digits; an E among them.
  bool signs_ended_ = false;
  int non_digits_ = 0;
  bool exponent_seen_ = false;
};

// A whole text as one field. Blanks before it are passed over: a plan's field has none, a
// value given on the command line may.
NumberScan ScanNumber(std::string_view text);
