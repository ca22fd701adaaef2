/*
 * Checks MakePlanTables from a plan's bytes to its texts, words and report. The golden test reads
 * a case folder's plan and compares each table with the stored file, then decodes the words back
 * out of the text, so that text and words must agree with each other too. The failure test feeds
 * plans that end in an exception and expects its report with empty texts.
 */
#include "tables/plan_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

// Indexed by point - 1, the same order as the texts of PlanTables.
const char* const kTableNames[kPoints] = {"min.inc", "mid.inc", "max.inc"};

std::string ReadFile(const std::string& path) {
  // Binary mode keeps the CR LF line ends, which the golden comparison checks byte for byte.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The word that band b's retlw lines return, least significant byte first.
std::uint32_t WordInText(const std::string& text, int band) {
  // The capture leaves out the leading 0 and the h: 09Ah yields 9A.
  static const std::regex kRetlw("retlw    0([0-9A-F]{2})h");
  auto match = std::sregex_iterator(text.begin(), text.end(), kRetlw);
  // Each band has four retlw lines, so band 3 starts at match 8. The text must hold at least 4 *
  // band of them, since the iterator is not compared with the end.
  std::advance(match, 4 * (band - 1));
  std::uint32_t word = 0;
  for (int byte = 0; byte < 4; ++byte, ++match) {
    // The bytes 9A, 99, 99, 19 give 1999999A in hexadecimal.
    word |= static_cast<std::uint32_t>(std::stoul((*match)[1], nullptr, 16)) << (8 * byte);
  }
  return word;
}

class PlanTablesGoldenTest : public testing::TestWithParam<std::string> {};

// The reviewed tables of the end-to-end cases, from the plan's bytes alone.
TEST_P(PlanTablesGoldenTest, MakesTheReviewedTablesAndTheirWords) {
  const std::string folder = std::string(CASES_DIR) + "/" + GetParam();
  const PlanTables tables = MakePlanTables(ReadFile(folder + "/bands.txt"));
  EXPECT_EQ(tables.report, "");
  for (int point = 1; point <= kPoints; ++point) {
    const std::string& text = tables.texts[static_cast<std::size_t>(point - 1)];
    EXPECT_EQ(text, ReadFile(folder + "/" + kTableNames[point - 1])) << kTableNames[point - 1];
    for (int band = 1; band <= kBands; ++band) {
      // Words lie band by band with the points side by side: with three points, band 2's max word
      // has index 3 * 1 + 2 = 5.
      EXPECT_EQ(tables.words[static_cast<std::size_t>(kPoints * (band - 1) + point - 1)],
                WordInText(text, band))
          << "band " << band << " in " << kTableNames[point - 1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Plans, PlanTablesGoldenTest,
                         testing::Values("example", "hertz", "partial", "negative_input", "ties",
                                         "min_rounding"),
                         [](const testing::TestParamInfo<std::string>& plan) {
                           // The parameter becomes part of the test's name, where GoogleTest
                           // accepts only letters, digits and underscores.
                           return plan.param;
                         });

struct FailureCase {
  const char* why;
  std::string plan;
  std::string report;  // address masked
};

// The first line ends in a bare LF and the second in CR LF; the comparison depends on this mix.
std::string Report(const std::string& class_name, const std::string& message) {
  return "Exception " + class_name + " in module vfotables at ########.\n" + message + "\r\n";
}

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

// The program's report, and no table at all, even where the program would have finished one.
TEST(PlanTablesTest, AFailureGivesTheProgramsReportAndNoTable) {
  // In the mid table case the second frequency equals the clock, so its word would be 2^32, one
  // more than 32 bits hold. The min entry before it is valid, yet its text must be empty as well.
  const FailureCase cases[] = {
      {"a zero clock", "clock=0\noffset=0\n1000\n",
       Report("EZeroDivide", "Floating point division by zero.")},
      {"a word out of range in the mid table, after min",
       "clock=100000\noffset=0\n1000\n100000\n1000\n", Report("ERangeError", "Range check error.")},
      {"a negative VFO frequency", "clock=100000\noffset=9000\n-\n1000\n",
       Report("ERangeError", "Range check error.")},
      {"a 25th frequency", "clock=100000\noffset=0\n" + Repeated("1000\n", 25),
       Report("ERangeError", "Range check error.")},
      {"a number beyond a double", "clock=100000\noffset=0\n1e400\n",
       Report("EOverflow", "Floating point overflow.")},
  };
  for (const FailureCase& c : cases) {
    const PlanTables tables = MakePlanTables(c.plan);
    // Only the address is masked; class name, message and line ends must match exactly.
    EXPECT_EQ(std::regex_replace(tables.report, std::regex(" at [0-9A-F]{8}\\."), " at ########."),
              c.report)
        << c.why;
    for (const std::string& text : tables.texts) EXPECT_EQ(text, "") << c.why;
  }
}

}  // namespace
