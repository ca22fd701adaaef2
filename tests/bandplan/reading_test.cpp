// What the reading records of a plan: each line's kind and what it holds, within bounds
// whatever the plan.
#include "bandplan/reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "read_plan.h"

namespace {

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

TEST(ReadingTest, RecordsWhatEachLineHolds) {
  const Reading reading = ReadOf(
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
    EXPECT_EQ(ReadOf(c.clock_line).reading.clock.field.unit_word, c.unit_word) << c.clock_line;
  }
}

// A 25th frequency line ends the reading before anything is stored for it, however many
// lines follow and however the plan repeats its sign and header lines.
TEST(ReadingTest, TwentyFiveToSixtyFrequencyLinesEndTheReadingAtTheTwentyFifth) {
  for (int count = 25; count <= 60; count += 7) {
    const PlanRead read =
        ReadOf("clock=100000\noffset=0\n" + Repeated("clock=100000\n+\n-\n7000\n", count));
    EXPECT_EQ(read.failure, "ERangeError: Range check error") << count;
    EXPECT_EQ(read.reading.table.EntryCount, 24) << count;
    EXPECT_EQ(read.reading.extra_frequency_line, 2 + 4 * 25) << count;
  }
}

// A hundred thousand sign lines that each hold a stray number keep a few of them and count
// the rest; the first of another sort is kept, wherever it stands.
TEST(ReadingTest, LinesHoldingStrayNumbersAreKeptFewAndCounted) {
  const Reading reading = ReadOf("clock=100000\noffset=0\n" + Repeated("+5\n", 100000) +
                                 "  7000\n" + Repeated("-1\n", 100))
                              .reading;
  ASSERT_EQ(reading.lines.size(), Reading::kKeptOfASort + 1u);
  EXPECT_EQ(Facts(reading.lines[0]), "3 + no = holds a number");
  EXPECT_EQ(Facts(reading.lines[Reading::kKeptOfASort]), "100003 comment no = holds a number");
  EXPECT_EQ(reading.lines_left_out, 100000 + 100 - Reading::kKeptOfASort);
  EXPECT_EQ(reading.line_count, 100103);
}

}  // namespace
