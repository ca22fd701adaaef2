#include "bandplan/band_names.h"

#include <gtest/gtest.h>

#include <string>

#include "read_plan.h"

namespace {

// Bands by the plan's own names: the words the texts before the "=" of a band's three lines
// start with alike, else the text before the "=" of its lower frequency, whatever its other
// lines say; "band N" where there is none.
TEST(BandNamesTest, NamesEachBandAsThePlanDoes) {
  std::string plan = "clock=125000\r\noffset=0\n+\n160m low \t=1810\r\n160m mid=1905\n2000\n";
  plan += "; a comment between bands\n1=3500\n3650\n3800\n";
  plan += "40m=7000\n40m=7100\n40m \t=7200\n";
  plan += "10100\n20m=10120\n10140\n";    // no "=" on the lower line
  plan += "14000 ; 20m\n14100\n14200\n";  // a name only in a comment
  plan += "18068 a very long name for a band indeed=18100\n18118\n18168\n";
  plan += "15m low=21000\n15m mid=21200\n15m\thigh=21450\n";
  plan += "12m CW lo=24890\n12m CWmid=24940\n12m CW hi=24990\n";  // "CW" not whole in one
  const PlanRead read = ReadOf(plan);
  ASSERT_EQ(read.failure, "none");
  const std::array<std::string, kBands> names = {
      "160m low", "1", "40m", "band 4", "band 5", "18068 a very long name f", "15m", "12m"};
  EXPECT_EQ(BandNames(read.reading), names);
  std::vector<std::int64_t> lines;
  for (const LineRead& line : read.reading.lines) lines.push_back(line.number);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], 4);
  EXPECT_EQ(lines[3], 8);  // the comment takes line 7
  EXPECT_EQ(lines[23], 28);
}

// A plan cut short names the bands it has, and the others by number.
TEST(BandNamesTest, BandsWithoutLinesAreNamedByNumber) {
  const std::array<std::string, kBands> names = {"80m",    "band 2", "band 3", "band 4",
                                                 "band 5", "band 6", "band 7", "band 8"};
  EXPECT_EQ(BandNames(ReadOf("clock=125000\noffset=0\n80m=3500\n").reading), names);
}

}  // namespace
