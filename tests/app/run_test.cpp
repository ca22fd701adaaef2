/*
 * Checks a run on a plan held in memory, from the plan's bytes to the report, the diagnostics, the
 * tables and the band names. The tests hand RunPlan a whole plan and compare what its outcome
 * holds: golden cases against stored files, the others against values written out here. The golden
 * cases also read the words back out of the table text, so the numbers and the text cannot drift
 * apart. Expected line numbers count every line of a plan, so a line added to one moves those
 * after it.
 */
#include "app/run.h"

#include <gtest/gtest.h>

#include <iterator>
#include <regex>
#include <string>

#include "bandplan/band_names.h"
#include "core/report.h"
#include "golden_cases.h"
#include "run_plan.h"

namespace {

// Indexed by point - 1, in the order of the texts: lower, middle, upper.
const char* const kTableNames[kPoints] = {"min.inc", "mid.inc", "max.inc"};

// The word that band b's retlw lines return, least significant byte first.
std::uint32_t WordInText(const std::string& text, int band) {
  // The group takes the two digits between the fixed 0 and the h, so the frequencies in the
  // comments never match. Static, so the expression is built once for the many calls.
  static const std::regex kRetlw("retlw    0([0-9A-F]{2})h");
  auto match = std::sregex_iterator(text.begin(), text.end(), kRetlw);
  // A band has four retlw lines, so band 3 starts at match 8, counted from 0. The text must hold
  // the lines of this band: the iterator is not compared with the end.
  std::advance(match, 4 * (band - 1));
  std::uint32_t word = 0;
  for (int byte = 0; byte < 4; ++byte, ++match) {
    // The first line goes to the lowest byte: 78, 56, 34, 12 give 0x12345678.
    word |= static_cast<std::uint32_t>(std::stoul((*match)[1], nullptr, 16)) << (8 * byte);
  }
  return word;
}

// The parameter is the name of a golden case, which GoldenFile takes to find the case's files.
class RunGoldenTest : public testing::TestWithParam<std::string> {};

// The reviewed tables and diagnostics of the end-to-end cases, from the plan's bytes alone.
TEST_P(RunGoldenTest, MakesTheReviewedTablesAndTheirWords) {
  const RunOutcome tables = RunPlan(GoldenFile(GetParam(), "bands.txt"));
  EXPECT_EQ(tables.report, "");
  EXPECT_EQ(tables.diagnostics.Text("vfotables"), GoldenFile(GetParam(), "diagnostics.txt"));
  for (int point = 1; point <= kPoints; ++point) {
    const std::string& text = tables.texts[static_cast<std::size_t>(point - 1)];
    EXPECT_EQ(text, GoldenFile(GetParam(), kTableNames[point - 1])) << kTableNames[point - 1];
    for (int band = 1; band <= kBands; ++band) {
      // The words lie band by band, three points to a band: band 2's middle point is at 3 * 1 + 2
      // - 1 = 4.
      EXPECT_EQ(tables.words[static_cast<std::size_t>(kPoints * (band - 1) + point - 1)],
                WordInText(text, band))
          << "band " << band << " in " << kTableNames[point - 1];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Plans, RunGoldenTest, testing::ValuesIn(GoldenCases()), GoldenCaseName);

// One plan that must fail, with the exact texts it must give; why is shown when a comparison
// fails.
struct FailureCase {
  const char* why;
  std::string plan;
  std::string report;  // address masked
  std::string diagnostics;
};

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}


// The program's report and diagnostics, what the failure adds to them included, and no table
// at all, even where the program would have finished one.
TEST(RunTest, AFailureGivesTheProgramsReportAndDiagnosticsAndNoTable) {
  const FailureCase cases[] = {
      {"a zero clock", "clock=0\noffset=0\n1000\n",
       ExpectedReport("EZeroDivide", "Floating point division by zero."),
       "bands.txt:1: error: the clock is 0, so no tuning word can be computed\n"
       "bands.txt:3: warning: band 1 has only 1 frequency line (line 3), and a band has 3: band "
       "1's middle frequency and its upper frequency are written as 0; is a line left out?\n"},
      {"a word out of range in the mid table, after min; the cause is told in line order",
       "clock=100000\noffset=0\n1000\n100000\n1000\n", ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:4: error: the VFO frequency 100000 - 0 = 100000 is not below the clock "
       "100000\n"
       "bands.txt:5: warning: band 1 is out of order: its middle frequency 100000 (line 4) is "
       "above its upper frequency 1000 (line 5); a band lists its lower, middle and upper "
       "frequency in this order\n"},
      {"words out of range told once for all, with the clock that gives every entry its word",
       "clock=100000\noffset=0\n1000\n100000\n1000\n100000\n100000\n100000\n",
       ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:1: error: 4 VFO frequencies (lines 4, 6-8) are not below the clock 100000, the "
       "first 100000 - 0 = 100000: is the clock 1000000?\n"
       "bands.txt:5: warning: band 1 is out of order: its middle frequency 100000 (line 4) is "
       "above its upper frequency 1000 (line 5); a band lists its lower, middle and upper "
       "frequency in this order\n"},
      {"a 25th frequency", "clock=100000\noffset=0\n" + Repeated("1000\n", 25),
       ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:27: error: a 25th frequency line: a plan holds 24, 8 bands of 3\n"},
      {"a VFO frequency out of range, then a 25th frequency: both told, the 25th the cause",
       "clock=100000\noffset=9000\n-\n1000\n" + Repeated("12000\n", 24),
       ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:4: warning: the VFO frequency 1000 - 9000 = -8000 is below 0 (the clock is "
       "100000); with the offset added (a \"+\" line before it) it would be 1000 + 9000 = 10000\n"
       "bands.txt:28: error: a 25th frequency line: a plan holds 24, 8 bands of 3\n"},
      {"a number beyond a double", "clock=100000\noffset=0\n1e400\n",
       ExpectedReport("EOverflow", "Floating point overflow."),
       "bands.txt:3: error: '1e400' or the VFO frequency made with it is too large: the "
       "largest number is about 1.8e308\n"},
      {"a VFO frequency out of range, then a number beyond a double",
       "clock=100000\noffset=0\n100000\n1e400\n",
       ExpectedReport("EOverflow", "Floating point overflow."),
       "bands.txt:3: warning: the VFO frequency 100000 - 0 = 100000 is not below the clock "
       "100000\n"
       "bands.txt:4: error: '1e400' or the VFO frequency made with it is too large: the "
       "largest number is about 1.8e308\n"},
  };
  for (const FailureCase& c : cases) {
    const RunOutcome tables = RunPlan(c.plan);
    // The address in the report is masked, so no case has to know it.
    EXPECT_EQ(MaskedReport(tables) + kReportEnd, c.report) << c.why;
    EXPECT_EQ(tables.diagnostics.Text("vfotables"), c.diagnostics) << c.why;
    for (const std::string& text : tables.texts) EXPECT_EQ(text, "") << c.why;
  }
}

// The page shows a warning beside its row and the cause first: each entry with its line and
// severity, the same entries the text has.
TEST(RunTest, DiagnosticsComeOneByOneWithLineAndSeverity) {
  const std::vector<Diagnostic> entries =
      RunPlan("clock=100000\noffset=0\n1000\n100000\n1000\n5000\n").diagnostics.Entries(99);
  // An assertion that stops the test, since the references below need three entries.
  ASSERT_EQ(entries.size(), 3u);
  const Diagnostic& cause = entries[0];
  const Diagnostic& order = entries[1];
  const Diagnostic& short_band = entries[2];
  EXPECT_EQ(short_band.file, "bands.txt");
  EXPECT_EQ(short_band.line, 6);
  EXPECT_EQ(short_band.severity, Severity::kWarning);
  EXPECT_EQ(cause.line, 4);
  EXPECT_EQ(cause.severity, Severity::kError);
  EXPECT_EQ(cause.message, "the VFO frequency 100000 - 0 = 100000 is not below the clock 100000");
  EXPECT_EQ(order.line, 5);
  EXPECT_EQ(order.severity, Severity::kWarning);

  // With no sign line the offset is subtracted: 1000 - 9000 = -8000 has no word, so the run fails.
  // The band is also short of two lines, which adds a warning. The error is the second entry here,
  // so a caller must find the cause by its severity and not by its place.
  const RunOutcome made = RunPlan("clock=100000\noffset=9000\n1000\n");
  ASSERT_EQ(made.report.substr(0, 9), "Exception");
  const std::vector<Diagnostic> made_entries = made.diagnostics.Entries(99);
  ASSERT_EQ(made_entries.size(), 2u);
  EXPECT_EQ(made_entries[1].severity, Severity::kError);
}

}  // namespace

namespace {

// Bands by the plan's own names: the words the texts before the "=" of a band's three lines
// start with alike, else the text before the "=" of its lower frequency, whatever its other
// lines say; "band N" where there is none.
TEST(RunTest, NamesEachBandAsThePlanDoes) {
  // Eight full bands, so each way to a name is met in one run. Line ends are mixed and some names
  // have a tab before the "=", to show that neither gets into a name.
  std::string plan = "clock=125000\r\noffset=0\n+\n160m low \t=1810\r\n160m mid=1905\n2000\n";
  plan += "; a comment between bands\n1=3500\n3650\n3800\n";
  plan += "40m=7000\n40m=7100\n40m \t=7200\n";
  plan += "10100\n20m=10120\n10140\n";                           // no "=" on the lower line
  plan += "14000 ; 20m\n14100\n14200\n";                         // a name only in a comment
  plan += "18068 a very long name for a band indeed=18100\n18118\n18168\n";
  plan += "15m low=21000\n15m mid=21200\n15m\thigh=21450\n";
  plan += "12m CW lo=24890\n12m CWmid=24940\n12m CW hi=24990\n";  // "CW" not whole in one
  const RunOutcome tables = RunPlan(plan);
  ASSERT_EQ(tables.report, "");
  // Band 1 shares no words, since its third line has no "=", and falls back to its lower line.
  // Band 4 ignores the 20m of its middle line. Band 6 is cut after 24 bytes, inside the word
  // "for". Band 8 keeps only 12m, since CWmid is another word than CW.
  const std::array<std::string, kBands> names = {
      "160m low", "1", "40m", "band 4", "band 5", "18068 a very long name f", "15m", "12m"};
  EXPECT_EQ(BandNames(tables.reading), names);
  std::vector<std::int64_t> lines;
  for (const LineRead& line : tables.reading.lines) lines.push_back(line.number);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], 4);
  EXPECT_EQ(lines[3], 8);  // the comment takes line 7
  EXPECT_EQ(lines[23], 28);
}

}  // namespace
