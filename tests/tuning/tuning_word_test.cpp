/*
 * Checks how TuningWord rounds and when it fails, and how Hex8 prints a word. Outcome turns either
 * result into a string, so one table can list words beside failure classes, and each row runs both
 * with and without the step through a double.
 */
#include "tuning/tuning_word.h"

#include <gtest/gtest.h>

#include <string>

#include "caught_failure.h"
#include "tuning/hex8.h"

namespace {

std::string Outcome(double vfo, double clock, bool via_double) {
  std::string word;
  // The lambda stores the word only if TuningWord returns; "none" means that nothing was thrown.
  const std::string failure =
      FailureClassOf([&] { word = std::to_string(TuningWord(vfo, clock, via_double)); });
  return failure == "none" ? word : failure;
}

TEST(TuningWordTest, WordsAndFailures) {
  // The word is vfo / clock * 2^32. With a clock of 2^33 that is vfo / 2, so 3 gives 1.5 and 5
  // gives 2.5, and both round to the even 2. Where the two columns differ, the value lies just
  // beside a half: rounding to a double first makes it an exact tie, which then goes to the even
  // word. 1e300 / 1e-300 overflows a double but fits extended precision, so there it fails only as
  // an integer.
  const struct {
    const char* why;
    double vfo;
    double clock;
    std::string min_word;  // via a double
    std::string word;      // straight from extended precision
  } cases[] = {
      {"an exact product", 12500, 100000, "536870912", "536870912"},
      {"an inexact product rounds to nearest", 10000, 100000, "429496730", "429496730"},
      {"an unfilled entry", 0, 100000, "0", "0"},
      {"just below zero rounds to zero", -1e-6, 100000, "0", "0"},
      {"an exact tie goes to the even word", 3, 8589934592.0, "2", "2"},
      {"and the other way", 5, 8589934592.0, "2", "2"},
      {"the double in the min table lands on a tie", 30380.419, 100000.123, "1304827456",
       "1304827455"},
      {"and the other way", 32402.437, 100000.123, "1391672360", "1391672361"},
      {"the largest word", 4294967295, 4294967296.0, "4294967295", "4294967295"},
      {"the clock itself does not fit", 100000, 100000, "ERangeError", "ERangeError"},
      {"a negative frequency does not fit", -1, 100000, "ERangeError", "ERangeError"},
      {"a zero clock", 1000, 0, "EZeroDivide", "EZeroDivide"},
      {"beyond 64 bits", 1e30, 1, "EInvalidOp", "EInvalidOp"},
      {"beyond a double on the way", 1e300, 1e-300, "EOverflow", "EInvalidOp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Outcome(c.vfo, c.clock, true), c.min_word) << c.why;
    EXPECT_EQ(Outcome(c.vfo, c.clock, false), c.word) << c.why;
  }
}

// Small values keep their leading zeros, and the last case is the largest 32-bit word.
TEST(Hex8Test, EightUpperCaseDigits) {
  EXPECT_EQ(Hex8(0), "00000000");
  EXPECT_EQ(Hex8(5), "00000005");
  EXPECT_EQ(Hex8(429496730), "1999999A");
  EXPECT_EQ(Hex8(0xABCDEF01), "ABCDEF01");
  EXPECT_EQ(Hex8(4294967295), "FFFFFFFF");
}

}  // namespace
