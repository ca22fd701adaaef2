/*
 * Feeds single fields to ParseNumber and checks the value, whether the field is accepted, the sign
 * of zero and overflow. A field with a fault still gives a value, so value and error_position are
 * checked apart; a position of 0 means accepted. On x86 a random test repeats the arithmetic in
 * long double and wants the same bits.
 */
#include "bandplan/parse_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "caught_failure.h"

namespace {

using namespace std::string_literals;

// "1.5E" gives 15: the missing exponent digits are a fault, and after a fault the one decimal is
// not applied. "E5" has no such fault and is accepted as 0.
TEST(ParseNumberTest, FieldsAndTheirValues) {
  const struct {
    std::string field;
    double value;
    bool accepted;
  } cases[] = {
      {"3500000", 3500000, true},
      {"3500000 Hz", 3500000, false},
      {"7.1 ", 71, false},  // a fault: the digits run together
      {"3.5 kHz", 35, false},
      {"7.0a", 70, false},
      {"1,5", 1, false},
      {"-7a", 7, false},  // the sign is lost with the fault
      {"\t42", 0, false},
      {"  42", 42, true},
      {"+12.5", 12.5, true},
      {"1e3", 1000, true},
      {".5", 0.5, true},
      {"5.", 5, true},
      {".", 0, true},
      {"E5", 0, true},
      {"1.5E", 15, false},
      {"1.5e+", 15, false},
      {"", 0, false},
      {"   ", 0, false},
      {"-", 0, false},
      {"-e-35003", 0, true},  // a scale far beyond the table
      {"12\0"
       "34"s,
       12, true},  // NUL ends the field
      {"0.1", 0.1, true},
      {"2.5e-3", 0.0025, true},
      {"7\x1A", 7, false},
  };
  for (const auto& c : cases) {
    const ParsedNumber parsed = ParseNumber(c.field);
    EXPECT_EQ(parsed.value, c.value) << '"' << c.field << '"';
    EXPECT_EQ(parsed.error_position == 0, c.accepted) << '"' << c.field << '"';
  }
}

TEST(ParseNumberTest, KeepsTheSignOfZero) {
  // -0.0 == 0.0 holds, so EXPECT_EQ could not tell the two apart; signbit can.
  EXPECT_TRUE(std::signbit(ParseNumber("-0").value));
  EXPECT_FALSE(std::signbit(ParseNumber("0").value));
}

TEST(ParseNumberTest, TooLargeForADoubleOverflows) {
  for (const char* field : {"1e400", "2e308", "1e5000"}) {
    EXPECT_EQ(FailureClassOf([&] { ParseNumber(field); }), "EOverflow") << field;
  }
  // Too small is no failure: the value becomes 0.
  EXPECT_EQ(ParseNumber("1e-400").value, 0.0);
  EXPECT_EQ(ParseNumber("1.7976931348623157e308").value, std::numeric_limits<double>::max());
}

#if defined(__x86_64__) || defined(__i386__)
// The same steps on the host's x87 long double: digits one by one, then one scaling in up
// to three factors, then a rounding to double.
long double HostPower(int n) {
  long double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;  // exact up to 10^27, the only range used here
  return p;
}

TEST(ParseNumberTest, AgreesWithTheSameStepsOnTheHost) {
  // The fixed seed gives the same fields on each run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    std::string digits;
    const int length = static_cast<int>(rng() % 22) + 1;
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + rng() % 10);
    const int decimals = static_cast<int>(rng() % (static_cast<unsigned>(length) + 1));
    const int exponent = static_cast<int>(rng() % 11) - 5;
    const std::string field = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals)) +
                              "." +
                              digits.substr(digits.size() - static_cast<std::size_t>(decimals)) +
                              "e" + std::to_string(exponent);
    volatile long double x = 0;
    for (const char c : digits) x = x * 10 + (c - '0');
    // exponent is -5 to 5 and decimals 0 to 22, so n stays within -27 to 5. For "1.5e2", x is 15
    // and n is 2 - 1 = 1, which gives 150.
    const int n = exponent - decimals;
    const long double host = n < 0 ? x / HostPower(-n) : x * HostPower(n);
    const double expected = static_cast<double>(host);
    const double got = ParseNumber(field).value;
    // Comparing bytes also catches a wrong sign of zero; the first bad field stops the test.
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << field;
  }
}
#endif

}  // namespace
