/*
 * Checks exact decimal arithmetic on texts: ReadExactDecimal splits a text into sign, digits and a
 * power of ten, SumOf adds two such values, and DecimalText writes one out again. ShortDecimal is
 * checked apart from these, as it writes the quotient of two BigNaturals with as few decimals as a
 * tolerance allows. Tables fix the edge cases, and random rounds compare with ParseNumber, with
 * 64-bit integers or with the definition itself. The generators have fixed seeds, so a failing
 * round comes back on the next run.
 */
#include "calibrate/exact_decimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "bandplan/parse_number.h"
#include "numeric/numeric_fault.h"

namespace {

using namespace std::string_literals;

TEST(ExactDecimalTest, ReadsFieldsAsTheirDigitsAndPowerOfTen) {
  const struct {
    std::string text;
    // False for a text with a fault in it; the other fields then hold what was read before the
    // fault, with the decimal point dropped, so 10.1kHz gives 101.
    bool plain;
    bool negative;
    std::string digits;
    std::int64_t exponent;
  } cases[] = {
      {"125000", true, false, "125", 3},
      {"125000.000", true, false, "125", 3},
      {"0.000123", true, false, "123", -6},
      {"+14000.35", true, false, "1400035", -2},
      {"-7.5", true, true, "75", -1},
      {"1.25e5", true, false, "125", 3},
      {"125E-3", true, false, "125", -3},
      {"  42", true, false, "42", 0},
      {".5", true, false, "5", -1},
      {"5.", true, false, "5", 0},
      {"0", true, false, "", 0},
      {".", true, false, "", 0},
      {"e5", true, false, "", 0},
      {"1e9999999", true, false, "1", kExponentCap},  // capped as a run caps it
      // Not plain: the digits before the fault, run together.
      {"10.1kHz", false, false, "101", 0},
      {"14,5", false, false, "14", 0},
      {"1.5e", false, false, "15", 0},
      {"12\0"
       "34"s,
       false, false, "12", 0},  // a NUL is a fault of its own in a plan
      {"", false, false, "", 0},
      {"-", false, true, "", 0},
      {"1 2", false, false, "1", 0},
      {"\t1", false, false, "", 0},
  };
  for (const auto& c : cases) {
    const ExactDecimal read = ReadExactDecimal(c.text);
    EXPECT_EQ(read.plain, c.plain) << c.text;
    EXPECT_EQ(read.negative, c.negative) << c.text;
    EXPECT_EQ(read.digits, c.digits) << c.text;
    EXPECT_EQ(read.exponent, c.exponent) << c.text;
  }
  // Counts digits as they stand in the text, unlike the stripped digits: the zeros at the end
  // count, those at the front do not. 000.0010 therefore has 2.
  EXPECT_EQ(ReadExactDecimal("1000").written_digits, 4u);
  EXPECT_EQ(ReadExactDecimal("000.0010").written_digits, 2u);
}

// Which texts are plain numbers, and what a text that is not reads as, is ParseNumber's
// call: the two agree on every short text of the bytes that matter.
TEST(ExactDecimalTest, AgreesWithParseNumber) {
  // More than half of the characters are digits, so that many texts are numbers, while the rest
  // bring in points, exponents, signs and faults.
  const std::string alphabet = "0123456789.eE+- ,x";
  std::mt19937 random(7);
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    // From 0 to 8 characters, so the empty text comes up as well.
    const int length = static_cast<int>(random() % 9);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    const ExactDecimal read = ReadExactDecimal(text);
    // Must come before ParseNumber, which throws for a number beyond the doubles and would end the
    // test. Zero is let through first, since it has no digits to take a decade from.
    if (!read.digits.empty() && (read.Decade() > 300 || read.Decade() < -300)) continue;
    const ParsedNumber parsed = ParseNumber(text);
    // An error position of 0 stands for a text without a fault.
    ASSERT_EQ(read.plain, parsed.error_position == 0) << '"' << text << '"';
    if (!read.plain) {
      // The sign is left out on purpose: a text with a fault is expected to read as its bare
      // digits, so -5x counts as 5.
      const std::string digits = read.digits + "e" + std::to_string(read.exponent);
      const double whole = read.digits.empty() ? 0 : std::strtod(digits.c_str(), nullptr);
      ASSERT_EQ(parsed.value, whole) << '"' << text << '"';
    } else if (!read.digits.empty() && read.exponent >= -4 && read.Decade() <= 15) {
      // Exact in extended precision, so rounded once, as strtod rounds.
      const std::string scientific = read.digits + "e" + std::to_string(read.exponent);
      const double value = std::strtod(scientific.c_str(), nullptr);
      // In a plain number the sign does count. Plain numbers outside the range above are compared
      // just for being plain.
      ASSERT_EQ(parsed.value, read.negative ? -value : value) << '"' << text << '"';
    }
  }
}

TEST(ExactDecimalTest, TellsANumberBeyondTheDoublesAsParseNumberDoes) {
  // The first text is above the largest double, about 1.79769313486231571e308, but less than half
  // a step above it, so it still rounds down to that double.
  for (const char* text : {"1.79769313486231580e308", "17976931348623157e292", "1e308", "9e307"}) {
    EXPECT_FALSE(ReadExactDecimal(text).BeyondDoubles()) << text;
    EXPECT_NO_THROW(ParseNumber(text)) << text;
  }
  // The first text differs from the one above by 1 in its last digit and lies past the halfway
  // point to the next step. 0.1e310 equals 1e309, so the written exponent alone cannot decide.
  for (const char* text : {"1.79769313486231581e308", "1.8e308", "1e309", "0.1e310"}) {
    EXPECT_TRUE(ReadExactDecimal(text).BeyondDoubles()) << text;
    EXPECT_THROW(ParseNumber(text), NumericFault) << text;
  }
}

// A VFO frequency is the plan's frequency plus or minus its offset, summed as written.
TEST(ExactDecimalTest, SumsExactlyAndWritesThePlainText) {
  const struct {
    std::string a;
    std::string b;
    // A lower limit that pads with zeros and cuts nothing: with 4, 19 becomes 19.0000, while
    // 18.99963 keeps its five decimals.
    int min_decimals;
    std::string sum;
  } cases[] = {
      {"29.6996", "-10.7", 0, "18.9996"},
      {"29.6", "4.9152", 0, "34.5152"},
      {"7000.0003", "-455.0004", 0, "6544.9999"},
      {"1e3", "1e-3", 0, "1000.001"},
      {"-5", "3", 0, "-2"},
      {"5", "-3", 0, "2"},
      {"-5", "-3", 0, "-8"},
      {"10.7", "-10.70", 0, "0"},  // and not "-0"
      {"0", "-0.000123", 0, "-0.000123"},
      {"125e3", "0", 0, "125000"},
      {"19", "0", 4, "19.0000"},
      {"18.99963", "0", 4, "18.99963"},
      {"0", "0", 2, "0.00"},
      {"1" + std::string(30, '0'), "1e-30", 0, "1" + std::string(30, '0') + "." +
                                                 std::string(29, '0') + "1"},
  };
  for (const auto& c : cases) {
    const ExactDecimal sum = SumOf(ReadExactDecimal(c.a), ReadExactDecimal(c.b));
    EXPECT_EQ(DecimalText(sum, c.min_decimals), c.sum) << c.a << " + " << c.b;
    EXPECT_TRUE(sum.plain);
    // Reading the expected text back must give the sum again, so text and value are checked
    // against each other.
    EXPECT_TRUE(SameValue(ReadExactDecimal(c.sum), sum)) << c.sum;
  }
  // SameValue goes by the value and not by the writing, and the sign of a zero does not matter.
  EXPECT_TRUE(SameValue(ReadExactDecimal("19.000"), ReadExactDecimal("1.9e1")));
  EXPECT_TRUE(SameValue(ReadExactDecimal("0"), ReadExactDecimal("-0.0")));
  EXPECT_FALSE(SameValue(ReadExactDecimal("19"), ReadExactDecimal("-19")));
  EXPECT_FALSE(SameValue(ReadExactDecimal("19"), ReadExactDecimal("19.0001")));
  // One addend with a fault is enough to make the sum not plain, so a caller can test the sum
  // alone.
  EXPECT_FALSE(SumOf(ReadExactDecimal("1"), ReadExactDecimal("1x")).plain);
}

// Against sums of whole millionths, of every sign and size.
TEST(ExactDecimalTest, SumsAsWholeMillionthsDo) {
  std::mt19937_64 random(11);
  const auto text = [](std::int64_t millionths) {
    // The digits are taken from the absolute value and the sign is put in front by hand; e-6 then
    // makes millionths of them.
    const std::string digits = std::to_string(std::llabs(millionths));
    return std::string(millionths < 0 ? "-" : "") + digits + "e-6";
  };
  for (int round = 0; round < 20000; ++round) {
    // The random shift spreads the numbers over all lengths, from a few digits to 19. Dividing by
    // 4 keeps each within 2^61, so that a + b below cannot overflow 64 bits.
    const auto a = static_cast<std::int64_t>(random() >> (random() % 64)) / 4 *
                   (random() % 2 ? 1 : -1);
    const auto b = static_cast<std::int64_t>(random() >> (random() % 64)) / 4 *
                   (random() % 2 ? 1 : -1);
    const ExactDecimal sum = SumOf(ReadExactDecimal(text(a)), ReadExactDecimal(text(b)));
    ASSERT_TRUE(SameValue(sum, ReadExactDecimal(text(a + b)))) << a << " + " << b;
    // Written out and read back, the sum must not lose a digit.
    ASSERT_TRUE(SameValue(ReadExactDecimal(DecimalText(sum)), sum)) << DecimalText(sum);
  }
}

// The tolerance is a number of decimals: 10 allows an error of 10^-10, and 0 an error of 1. For 1
// ÷ 3 nine decimals would be 3.3 × 10^-10 off, so ten are needed.
TEST(ExactDecimalTest, ShortDecimalTakesTheFewestDigitsWithinTheTolerance) {
  const struct {
    std::uint32_t numerator;
    std::uint32_t denominator;
    int tolerance;
    // Asks for more decimals than the tolerance needs rather than a result of 0, which a clock
    // must not become.
    bool nonzero;
    std::string text;
  } cases[] = {
      {1, 3, 10, false, "0.3333333333"},
      {2, 3, 10, false, "0.6666666667"},
      {250, 2, 10, false, "125"},
      {1, 8, 2, false, "0.12"},  // 0.125, a tie, to the even digit
      {3, 8, 2, false, "0.38"},
      {3, 2, 0, false, "2"},  // 1.5 to the even 2
      {5, 2, 0, false, "2"},
      {1, 1000, 2, false, "0"},
      {1, 1000, 2, true, "0.001"},              // never 0 where asked
      {1000000001, 10, 0, false, "100000000"},  // 0.1 away, within 1
      {1000000001, 10, 2, false, "100000000.1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        ShortDecimal(BigNatural(c.numerator), BigNatural(c.denominator), c.tolerance, c.nonzero),
        c.text)
        << c.numerator << " / " << c.denominator;
  }
}

// numerator × 10^k ÷ denominator against text as k decimals: |text × denominator - that|,
// scaled to 10^k × denominator units.
BigNatural Distance(const BigNatural& numerator, const BigNatural& denominator,
                    const BigNatural& text_scaled, std::int64_t k) {
  // Both sides are scaled to whole numbers, so the comparison is exact. For 1 ÷ 8 against 0.12, k
  // is 2: 100 against 12 × 8 = 96 leaves 4, which over 100 × 8 is 0.005.
  const BigNatural exact = numerator * BigNatural::PowerOfTen(k);
  const BigNatural text = text_scaled * denominator;
  // The smaller is taken from the larger, so the difference cannot fall below 0.
  return exact < text ? text - exact : exact - text;
}

// For random quotients: the text lies within 10^-10, and no text of one digit fewer does.
TEST(ExactDecimalTest, ShortDecimalIsWithinTheToleranceAndNoShorterTextIs) {
  std::mt19937_64 random(3);
  for (int round = 0; round < 3000; ++round) {
    const BigNatural numerator =
        BigNatural::FromDigits(std::to_string(random() >> (random() % 60)));
    // Setting the lowest bit makes the denominator odd, and so never 0.
    const BigNatural denominator =
        BigNatural::FromDigits(std::to_string((random() >> (random() % 60)) | 1));
    const std::string text = ShortDecimal(numerator, denominator, 10);
    const std::size_t point = text.find('.');
    const std::int64_t k =
        point == std::string::npos ? 0 : static_cast<std::int64_t>(text.size() - point - 1);
    // Ten decimals are enough, since rounding to the tenth is off by at most half of 10^-10. It
    // also keeps the power 10 - k below from being negative.
    ASSERT_LE(k, 10) << text;
    std::string digits = text;
    if (point != std::string::npos) digits.erase(point, 1);
    const BigNatural scaled = BigNatural::FromDigits(digits);
    // within: distance / (denominator × 10^k) <= 10^-10
    ASSERT_FALSE(denominator <
                 Distance(numerator, denominator, scaled, k) * BigNatural::PowerOfTen(10 - k))
        << text;
    // A text without decimals has no shorter one to try, and k - 1 would be negative.
    if (k == 0) continue;
    // The two texts of k - 1 decimals either side of the quotient are both too far.
    BigNatural below;
    BigNatural rest;
    // The quotient is rounded down, so below and below + 1 enclose the exact value. Other texts of
    // k - 1 decimals lie farther away, so these two settle it.
    BigNatural::Divide(numerator * BigNatural::PowerOfTen(k - 1), denominator, below, rest);
    for (const BigNatural& candidate : {below, below + BigNatural(1)}) {
      const BigNatural far = Distance(numerator, denominator, candidate, k - 1);
      // The distance counts units of 1 ÷ (denominator × 10^(k - 1)). Being more than 10^-10 away
      // thus means that distance × 10^(11 - k) exceeds the denominator.
      ASSERT_TRUE(denominator < far * BigNatural::PowerOfTen(11 - k)) << text;
    }
  }
}

}  // namespace
