#include "bandplan/number_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "bandplan/parse_number.h"
#include "numeric/extended.h"
#include "numeric/powers_of_ten.h"
#include "caught_failure.h"

namespace {

// The grammar read the plain way, every byte of the text kept: what the scan, which keeps
// only what can matter, must convert to exactly.
ParsedNumber ReadWhole(std::string_view field) {
  field = field.substr(0, field.find('\0'));
  std::size_t i = 0;
  const auto at = [&](char c) { return i < field.size() && field[i] == c; };
  const auto digit_here = [&] { return i < field.size() && field[i] >= '0' && field[i] <= '9'; };
  Extended x;
  const auto take_digit = [&] {
    x = x * Extended::FromUint64(10) +
        Extended::FromUint64(static_cast<std::uint64_t>(field[i++] - '0'));
  };
  const auto fault = [&] { return ParsedNumber{x.ToDouble(), i + 1}; };
  bool negative = false;
  if (at('+') || at('-')) negative = field[i++] == '-';
  if (i == field.size()) return fault();
  while (digit_here()) take_digit();
  std::int64_t decimals = 0;
  if (at('.')) {
    ++i;
    for (; digit_here(); ++decimals) take_digit();
  }
  std::int64_t exponent = 0;
  if (at('E') || at('e')) {
    ++i;
    bool exponent_negative = false;
    if (at('+') || at('-')) exponent_negative = field[i++] == '-';
    if (!digit_here()) return fault();
    for (; digit_here(); ++i) exponent = std::min(exponent * 10 + (field[i] - '0'), kExponentCap);
    if (exponent_negative) exponent = -exponent;
  }
  if (i != field.size()) return fault();
  x = ScaleByPowerOfTen(x, exponent - decimals);
  return ParsedNumber{(negative ? -x : x).ToDouble(), 0};
}

// A conversion's outcome: the value's bits, or the overflow, and the byte where the syntax
// broke.
template <typename Convert>
std::string Outcome(const std::string& text, Convert convert) {
  std::string outcome;
  const std::string failure = FailureClassOf([&] {
    const ParsedNumber parsed = convert(text);
    std::uint64_t bits;
    std::memcpy(&bits, &parsed.value, sizeof bits);
    const std::string fault = parsed.error_position == 0
                                  ? "accepted"
                                  : "fault at " + std::to_string(parsed.error_position);
    outcome = std::to_string(bits) + " " + fault;
  });
  return failure == "none" ? outcome : failure;
}

std::string Repeated(char c, std::uint64_t count) {
  return std::string(static_cast<std::size_t>(count), c);
}

// The scan converts exactly as the whole field read plainly, around every place where digits
// stop being kept: leading zeros, zeros after the point, significant digits, exponent
// digits, and bytes that end the number.
TEST(NumberScanTest, ConvertsAsTheWholeFieldReadPlainly) {
  const std::uint64_t cap = kExponentCap;
  const std::string largest_digits = Repeated('9', kMostDigits);
  std::vector<std::string> fields = {
      "7000",
      "7.1",
      "-0",
      "000",
      "0007",
      "-0000.5",
      "00x",
      "00-5",
      "0.0",
      ".",
      "E5",
      "1.5E",
      "7000x9",
      std::string("7000\0009", 6),
      std::string(3, '\0'),
      "1.2.3",
      "+-1",
      "1e5e5",
      "1.5e+-3",
      "------9",
      "1e1e1e1e1e1",
      "....5",
      Repeated('0', 100000) + "7",
      "-" + Repeated('0', 100000) + ".25e1",
      Repeated('0', 70) + "x",
      "1e" + Repeated('0', 1000) + "5",
      "1e-" + Repeated('0', 1000) + "5",
      "0e99999999999999999",
      "1e-99999999999999999",
  };
  // Exponents of six to twenty digits: from eight on, all read as the cap.
  for (int n = 6; n <= 20; ++n) {
    fields.push_back("1e" + Repeated('9', static_cast<std::uint64_t>(n)));
    fields.push_back(".1e-" + Repeated('9', static_cast<std::uint64_t>(n)));
    fields.push_back("1e" + Repeated('1', static_cast<std::uint64_t>(n)) + "x");
  }
  // Significant digits: never an overflow up to the most, always one from two more.
  for (std::uint64_t n = kMostDigits - 2; n <= kMostDigits + 4; ++n) {
    fields.push_back(Repeated('1', n));
    fields.push_back(Repeated('9', n));
    fields.push_back("00." + Repeated('0', 20) + Repeated('9', n) + "e-9000");
    fields.push_back(Repeated('1', n) + "x");
    fields.push_back("7." + Repeated('0', n));
  }
  fields.push_back(largest_digits + "e-4932");
  fields.push_back("1" + Repeated('0', 6000) + "x");
  // Zeros after the point while the value is 0: beyond the kept ones, even the largest
  // exponent leaves nothing of the digits that follow; below them the value still shows.
  for (const std::uint64_t zeros :
       {cap - 300, cap + 4960, cap + 9999, cap + 10000, cap + 10001, cap + 10100}) {
    fields.push_back("." + Repeated('0', zeros) + "1e" + std::to_string(cap));
    fields.push_back("-0." + Repeated('0', zeros) + largest_digits + "e+" + Repeated('9', 9));
    fields.push_back("." + Repeated('0', zeros) + "25x");
    fields.push_back("." + Repeated('0', zeros));
  }
  for (const std::string& field : fields) {
    const auto scanned = [](const std::string& text) { return ParseNumber(ScanNumber(text)); };
    EXPECT_EQ(Outcome(field, scanned), Outcome(field, ReadWhole))
        << field.substr(0, 60) << " (" << field.size() << ")";
    // Bounded: the digits read, and no more.
    EXPECT_LE(ScanNumber(field).digits.size(), kMostDigits + 2);
  }
}

// What a scan holds for the review and the calibration to judge by.
TEST(NumberScanTest, HoldsTheFactsOfTheField) {
  const NumberScan cut = ScanNumber("000000abc" + Repeated('x', 200) + "5");
  EXPECT_EQ(cut.written, "000000abc" + Repeated('x', 55)) << "the start as written";
  EXPECT_EQ(cut.fault, 7u);
  EXPECT_EQ(cut.fault_byte, 'a');
  EXPECT_EQ(cut.word_at_fault, "abcxxxxx");
  EXPECT_TRUE(cut.has_digits);

  const NumberScan unit = ScanNumber("-10.50e+1kHz");
  EXPECT_TRUE(unit.negative);
  EXPECT_EQ(unit.digits, "1050");
  EXPECT_EQ(unit.decimals, 2);
  EXPECT_EQ(unit.exponent, 1);
  EXPECT_EQ(unit.fault, 10u);
  EXPECT_EQ(unit.word_at_fault, "kHz");

  const NumberScan nul = ScanNumber(std::string("12.5\0x", 6));
  EXPECT_EQ(nul.fault, 5u) << "a NUL breaks the syntax";
  EXPECT_TRUE(nul.ended_by_nul);
  EXPECT_EQ(nul.fault_byte, '\0');

  EXPECT_EQ(ScanNumber("1.5E").fault, 5u) << "past the end";
  EXPECT_FALSE(ScanNumber("e5").has_digits);
  EXPECT_FALSE(ScanNumber("a5").has_digits);
  EXPECT_TRUE(ScanNumber("--5").has_digits) << "written with digits, though it reads as 0";
  EXPECT_FALSE(ScanNumber(".").has_digits);
  EXPECT_TRUE(ScanNumber(".").plain());
}

// The letters O and l (or I) among digits, first before one or, an O, last after one, where
// reading them as digits makes a number; whether every one stands among digits.
TEST(NumberScanTest, TellsLettersWrittenForDigits) {
  const struct {
    const char* field;
    char letter;
    const char* meant;
    bool inside;
  } cases[] = {
      {"125O00", 'O', "125000", true}, {"7l00", 'l', "7100", true},  {"7.I5", 0, "", false},
      {"1o0.5", 'o', "100.5", true},   {"1OO5", 'O', "1005", true},  {"O100", 'O', "0100", false},
      {"l810", 'l', "1810", false},    {"-l810", 'l', "-1810", false},
      {"10O", 'O', "100", false},      {"125OOO", 'O', "125000", false},
      {"9O0O", 'O', "9000", false},    {"10l", 0, "", false},        {"lo", 0, "", false},
      {"lOO", 0, "", false},           {"1O0kHz", 0, "", false},     {"7000", 0, "", false},
  };
  for (const auto& c : cases) {
    const NumberScan scan = ScanNumber(c.field);
    EXPECT_EQ(scan.digit_letter, c.letter) << c.field;
    EXPECT_EQ(scan.meant, c.meant) << c.field;
    EXPECT_EQ(scan.letters_inside, c.inside) << c.field;
  }
}

// Digits after the point as the plan wrote the number, its exponent counted.
TEST(NumberScanTest, CountsTheWrittenDecimals) {
  EXPECT_EQ(ScanNumber("4915.2").WrittenDecimals(), 1);
  EXPECT_EQ(ScanNumber("1810").WrittenDecimals(), 0);
  EXPECT_EQ(ScanNumber("1.5e3").WrittenDecimals(), 0);
  EXPECT_EQ(ScanNumber("15e-2").WrittenDecimals(), 2);
  EXPECT_EQ(ScanNumber("0.000").WrittenDecimals(), 3);
  EXPECT_EQ(ScanNumber("1e-99").WrittenDecimals(), 20);
}

}  // namespace
