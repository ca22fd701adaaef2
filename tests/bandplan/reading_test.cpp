// What the reading records of a plan: each line's kind and what it holds, within bounds
// whatever the plan.
#include "bandplan/reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "review/plan_units.h"
#include "run_plan.h"

namespace {

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

TEST(ReadingTest, RecordsWhatEachLineHolds) {
  const Reading reading = ReadAndReview(
                              "clock=125000 kHz, reference\r\n"
                              "offset = 9000 kHz\n"
                              "+ VFO above\n"
                              "160m low=1810\n"
                              "  7000 indented\n"
                              "160m mid = 1905.5e0 KHZ ; note\n")
                              .reading;
  EXPECT_EQ(reading.clock.kind, LineKind::kClock);
  EXPECT_EQ(reading.clock.name, "clock");
  EXPECT_EQ(reading.clock.field.unit_word, "kHz") << "the comma ends the word";
  EXPECT_EQ(reading.offset.name, "offset ");
  EXPECT_EQ(reading.offset.field.written, "9000");
  ASSERT_EQ(reading.lines.size(), 3u) << "the plain \"+\" line is only counted";
  const LineRead& low = reading.lines[0];
  EXPECT_EQ(low.kind, LineKind::kFrequency);
  EXPECT_EQ(low.number, 4);
  EXPECT_EQ(low.name, "160m low");
  EXPECT_EQ(low.entry, 0u);
  EXPECT_TRUE(low.adds);
  EXPECT_EQ(reading.lines[1].kind, LineKind::kComment);
  EXPECT_TRUE(reading.lines[1].holds_number);
  const LineRead& mid = reading.lines[2];
  EXPECT_EQ(mid.entry, 1u);
  EXPECT_EQ(mid.value, 1905.5);
  EXPECT_EQ(mid.field.unit_word, "KHZ");
  EXPECT_EQ(reading.line_count, 6);
  EXPECT_TRUE(reading.complete);
}

TEST(ReadingTest, AUnitWordIsOneWordOfLettersRightAfterTheNumber) {
  const struct {
    const char* clock_line;
    const char* unit_word;
  } cases[] = {
      {"clock=125 MHz\n", "MHz"},
      {"clock=125   mhz\n", "mhz"},
      {"clock=125000\n", ""},
      {"clock=125000 ; kHz\n", ""},
      {"clock=125000 kHz2\n", "kHz"},
      {"clock=125000 reference\n", ""},  // longer than any unit
      {"clock 125 MHz = 125000 kHz\n", "kHz"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadAndReview(c.clock_line).reading.clock.field.unit_word, c.unit_word) << c.clock_line;
  }
}

// A 25th frequency line ends the run before anything is stored for it, however many lines
// follow and however the plan repeats its sign and header lines.
TEST(ReadingTest, TwentyFiveToSixtyFrequencyLinesEndTheRunAtTheTwentyFifth) {
  for (int count = 25; count <= 60; count += 7) {
    const std::string plan = "clock=100000\noffset=0\n" +
                             Repeated("clock=100000\n+\n-\n7000\n", count);
    const RunOutcome outcome = RunPlan(plan);
    EXPECT_EQ(MaskedReport(outcome),
              "Exception ERangeError in module vfotables at ########.\nRange check error.")
        << count;
    EXPECT_EQ(outcome.reading.table.EntryCount, 24);
    const std::vector<std::string> lines = DiagnosticLines(outcome.diagnostics);
    const std::string cause = "bands.txt:" + std::to_string(2 + 4 * 25) +
                              ": error: a 25th frequency line: a plan holds 24, 8 bands of 3";
    EXPECT_NE(std::find(lines.begin(), lines.end(), cause), lines.end()) << count;
  }
}

// A million lines that each hold a stray number keep a few of them, and the diagnostics
// count the rest as before; the first comment that looks like a frequency is still named.
TEST(ReadingTest, LinesHoldingStrayNumbersAreKeptFewAndCounted) {
  const std::string plan =
      "clock=100000\noffset=0\n" + Repeated("+5\n", 100000) + "  7000\n" + Repeated("-1\n", 100);
  const ReviewedPlan reviewed = ReadAndReview(plan);
  EXPECT_LE(reviewed.reading.lines.size(), 4u * Reading::kKeptOfASort);
  const std::vector<std::string> lines = DiagnosticLines(reviewed.diagnostics);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0],
            "bands.txt: warning: no frequency lines: all 24 entries are written as 0 (a "
            "frequency line starts with a digit in the first column; line 100003 looks like one)");
  EXPECT_EQ(lines[20], "vfotables: 100082 more diagnostics not shown");
}

TEST(ReadingTest, ThePlansUnitFromTheClocksWordElseFromItsFrequencies) {
  const struct {
    const char* plan;
    const char* unit;
  } cases[] = {
      {"clock=125000 kHz ; resolution 0.03 Hz\noffset=0\n", "kHz"},
      {"clock=125 MHz\noffset=0\n", "MHz"},
      {"clock=125000000\noffset=0\n7000000\n7100000\n", "Hz"},
      {"clock=125000\noffset=9000\n7000\n7100\n14000\n", "kHz"},
      {"clock=125\noffset=0\n", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PlanUnit(ReadAndReview(c.plan).reading), c.unit) << c.plan;
}

}  // namespace
