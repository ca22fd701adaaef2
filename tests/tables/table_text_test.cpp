/*
 * Checks the layout of a single point's table. TableOf fills a BandTable directly, without a plan
 * to parse, and TextOf computes the words and formats them, so the expected strings depend on both
 * steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "tables/table_text.h"

namespace {

BandTable TableOf(double clock, double offset, std::initializer_list<double> inputs) {
  BandTable table;
  table.RefClock = clock;
  table.IfOffset = offset;
  for (const double input : inputs) {
    // Entries fill from index 0 in the order given, three consecutive ones to a band, and
    // EntryCount ends as the number of inputs.
    const auto i = static_cast<std::size_t>(table.EntryCount++);
    table.InputFreq[i] = input;
    table.VfoFreq[i] = input + offset;
  }
  return table;
}

// The text of one point's table, its words made as the run makes them.
std::string TextOf(const BandTable& table, int point) {
  return TableText(table, TableWords(table), point);
}

TEST(TableTextTest, WritesTheHeadingAndABlockPerBand) {
  // 10000 / 100000 * 2^32 rounds to 429496730, or 1999999A in hexadecimal, written lowest byte
  // first. The second band has no inputs and still gets a block of zeros.
  const std::string text = TextOf(TableOf(100000, 9000, {1000, 2000, 3000}), 1);
  const std::string expected_start =
      ";                                    input    VFO\r\n"
      "            retlw    09Ah     ;  1000.000  10000.000\r\n"
      "            retlw    099h\r\n"
      "            retlw    099h\r\n"
      "            retlw    019h\r\n"
      "\r\n"
      "            retlw    000h     ;     0.000      0.000\r\n"
      "            retlw    000h\r\n"
      "            retlw    000h\r\n"
      "            retlw    000h\r\n"
      "\r\n";
  EXPECT_EQ(text.substr(0, expected_start.size()), expected_start);
  // The heading takes 51 bytes and a block 54 + 3 * 27 + 2 = 137, so eight bands make 51 + 8 * 137
  // = 1147.
  EXPECT_EQ(text.size(), 1147u);
}

TEST(TableTextTest, TakesItsPointFromEveryBand) {
  // Band 1 holds 1, 2, 3 and band 2 holds 4, 5, 6, so point 2 shows 2 and 5.
  const BandTable table = TableOf(100000, 0, {1, 2, 3, 4, 5, 6});
  EXPECT_NE(TextOf(table, 2).find(";     5.000      5.000"), std::string::npos);
  EXPECT_NE(TextOf(table, 3).find(";     3.000      3.000"), std::string::npos);
  EXPECT_EQ(TextOf(table, 3).find(";     2.000"), std::string::npos);
}

TEST(TableTextTest, WideFrequenciesWidenTheLine) {
  const std::string text = TextOf(TableOf(100000000, 0, {14000000}), 1);
  EXPECT_NE(text.find("h     ;14000000.000 14000000.000\r\n"), std::string::npos);
  // 14000000.000 has 12 characters, two more than the padded width of 10, and appears in both
  // columns.
  EXPECT_EQ(text.size(), 1147u + 2 * 2);
}

}  // namespace
