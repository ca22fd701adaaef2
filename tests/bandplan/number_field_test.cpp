#include "bandplan/number_field.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bandplan/parse_number.h"
#include "caught_failure.h"

namespace {

std::string Kept(const std::string& field) {
  NumberField kept;
  for (const char c : field) kept.Add(c);
  return std::string(kept.text());
}

// What ParseNumber makes of a text: the value's bits, or the overflow, and the byte where
// the syntax broke (the position itself moves when leading zeros are dropped).
std::string Outcome(const std::string& text) {
  std::string outcome;
  const std::string failure = FailureClassOf([&] {
    const ParsedNumber parsed = ParseNumber(text);
    std::uint64_t bits;
    std::memcpy(&bits, &parsed.value, sizeof bits);
    const std::string fault = parsed.error_position == 0
                                  ? "accepted"
                                  : "fault at " + text.substr(parsed.error_position - 1, 1);
    outcome = std::to_string(bits) + " " + fault;
  });
  return failure == "none" ? outcome : failure;
}

std::string Repeated(char c, std::uint64_t count) {
  return std::string(static_cast<std::size_t>(count), c);
}

// The kept text converts exactly as the whole field, around every place where digits stop
// being kept: leading zeros, zeros after the point, significant digits, exponent digits,
// and bytes that end the number.
TEST(NumberFieldTest, TheKeptTextConvertsAsTheWholeField) {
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
    const std::string kept = Kept(field);
    EXPECT_EQ(Outcome(kept), Outcome(field)) << field.substr(0, 60) << " (" << field.size() << ")";
    // Bounded: the zeros after the point, the digits read, and a few more bytes.
    EXPECT_LE(kept.size(), cap + 10000 + kMostDigits + 20);
  }
}

// The first bytes stay as written, to quote; digits are noted wherever they stand.
TEST(NumberFieldTest, KeepsTheStartAsWrittenAndNotesDigits) {
  NumberField field;
  for (const char c : "000000abc" + Repeated('x', 200) + "5") {
    if (c != '\0') field.Add(c);
  }
  EXPECT_EQ(field.text(), "0a");
  EXPECT_EQ(field.start(), "000000abc" + Repeated('x', 55));
  EXPECT_TRUE(field.has_digit());
}

}  // namespace
