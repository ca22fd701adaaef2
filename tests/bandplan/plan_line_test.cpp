#include "bandplan/plan_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Hands a line `count` copies of `bytes`, so a line of gigabytes needs one block of memory.
void AddRepeated(PlanLine& line, const std::string& bytes, std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) line.Add(bytes);
}

const std::string kMegabyteOf(char c) { return std::string(1 << 20, c); }

// A line's length was once a signed 32-bit count: past 2^31 blanks it overflowed (which the
// sanitizer build reports), and at 2^32 it wrapped to 0, so "7000" after them became a
// frequency. Just past 2^31 is enough to show it, and keeps the test quick.
TEST(PlanLineTest, ALineOfBlanksIsACommentAtAnyLength) {
  PlanLine line(PlanLine::Carries::kIfFrequency);
  AddRepeated(line, kMegabyteOf(' '), 2049);
  line.Add("7000");
  EXPECT_EQ(line.first(), ' ');
  EXPECT_EQ(line.first_visible(), '7');
  EXPECT_FALSE(line.carries_number());
  EXPECT_FALSE(line.empty());
}

// A clock line of 16 MiB, however it is made, keeps a field of bounded size.
TEST(PlanLineTest, AnEndlessNumberFieldKeepsBoundedMemory) {
  const struct {
    const char* start;
    char fill;
  } lines[] = {{"", '\0'}, {"clock=0.", '0'}, {"clock=1", '7'}};
  for (const auto& l : lines) {
    PlanLine line(PlanLine::Carries::kAlways);
    line.Add(l.start);
    AddRepeated(line, kMegabyteOf(l.fill), 16);
    const NumberScan field = line.field();
    EXPECT_LE(field.digits.size(), kMostDigits + 2) << l.start;
    EXPECT_EQ(field.written.size(), 64u);
  }
}

}  // namespace
