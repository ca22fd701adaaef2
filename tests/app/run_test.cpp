#include "app/run.h"

#include <gtest/gtest.h>

#include <string>

#include "core/report.h"
#include "golden_cases.h"
#include "run_plan.h"
#include "tables/table_text.h"

namespace {

// The run on a plan in memory, and the texts it handed on, if it did.
struct HandedOn {
  RunOutcome outcome;
  int calls = 0;
  TableTexts texts;
};
HandedOn RunAndHandOn(const std::string& plan) {
  HandedOn run;
  run.outcome = Run([&] { return std::make_unique<MemorySource>(plan); },
                    [&](const TableTexts& texts) {
                      ++run.calls;
                      run.texts = texts;
                    });
  return run;
}

// The parameter is the name of a golden case, which GoldenFile takes to find the case's files.
class RunGoldenTest : public testing::TestWithParam<std::string> {};

// The reviewed tables and diagnostics of the end-to-end cases, from the plan's bytes alone:
// the texts handed on once, the same the outcome holds, with the words the outcome gives.
TEST_P(RunGoldenTest, HandsOnTheReviewedTablesWithTheirWords) {
  const HandedOn run = RunAndHandOn(GoldenFile(GetParam(), "bands.txt"));
  const RunOutcome& outcome = run.outcome;
  EXPECT_EQ(outcome.report, "");
  EXPECT_EQ(outcome.diagnostics.Text("vfotables"), GoldenFile(GetParam(), "diagnostics.txt"));
  EXPECT_TRUE(outcome.reading.complete);
  ASSERT_EQ(run.calls, 1);
  EXPECT_EQ(run.texts, outcome.texts);
  for (int point = 1; point <= kPoints; ++point) {
    const auto i = static_cast<std::size_t>(point - 1);
    EXPECT_EQ(run.texts[i], GoldenFile(GetParam(), kTableFileNames[i])) << kTableFileNames[i];
    // Texts made from other words would differ: the words are the ones the tables hold.
    EXPECT_EQ(TableText(outcome.reading.table, outcome.words, point), run.texts[i])
        << kTableFileNames[i];
  }
}

INSTANTIATE_TEST_SUITE_P(Plans, RunGoldenTest, testing::ValuesIn(GoldenCases()), GoldenCaseName);

struct FailureCase {
  const char* why;
  std::string plan;
  std::string report;  // address masked
  std::string diagnostics;
  int entries;  // of the reading the run keeps, as far as the plan was read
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
       "1's middle frequency and its upper frequency are written as 0; is a line left out?\n",
       1},
      {"a word out of range in the mid table, after min; the cause is told in line order",
       "clock=100000\noffset=0\n1000\n100000\n1000\n", ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:4: error: the VFO frequency 100000 - 0 = 100000 is not below the clock "
       "100000\n"
       "bands.txt:5: warning: band 1 is out of order: its middle frequency 100000 (line 4) is "
       "above its upper frequency 1000 (line 5); a band lists its lower, middle and upper "
       "frequency in this order\n",
       3},
      {"words out of range told once for all, at the clock they share",
       "clock=100000\noffset=0\n1000\n100000\n1000\n100000\n100000\n100000\n",
       ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:1: error: 4 VFO frequencies (lines 4, 6-8) are above half the clock (100000 / 2 "
       "= 50000), the first 100000 - 0 = 100000: the clock is too low for them all; check its "
       "digits on line 1 (is one left out?)\n"
       "bands.txt:5: warning: band 1 is out of order: its middle frequency 100000 (line 4) is "
       "above its upper frequency 1000 (line 5); a band lists its lower, middle and upper "
       "frequency in this order\n",
       6},
      {"a 25th frequency", "clock=100000\noffset=0\n" + Repeated("1000\n", 25),
       ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:27: error: a 25th frequency line: a plan holds 24, 8 bands of 3\n", 24},
      {"a VFO frequency out of range, then a 25th frequency: both told, the 25th the cause",
       "clock=100000\noffset=9000\n-\n1000\n" + Repeated("12000\n", 24),
       ExpectedReport("ERangeError", "Range check error."),
       "bands.txt:4: warning: the VFO frequency 1000 - 9000 = -8000 is below 0 (the clock is "
       "100000); with the offset added (a \"+\" line before it) it would be 1000 + 9000 = 10000\n"
       "bands.txt:28: error: a 25th frequency line: a plan holds 24, 8 bands of 3\n", 24},
      {"a number beyond a double", "clock=100000\noffset=0\n1e400\n",
       ExpectedReport("EOverflow", "Floating point overflow."),
       "bands.txt:3: error: '1e400' or the VFO frequency made with it is too large: the "
       "largest number is about 1.8e308\n",
       0},
      {"a VFO frequency out of range, then a number beyond a double",
       "clock=100000\noffset=0\n100000\n1e400\n",
       ExpectedReport("EOverflow", "Floating point overflow."),
       "bands.txt:3: warning: the VFO frequency 100000 - 0 = 100000 is not below the clock "
       "100000\n"
       "bands.txt:4: error: '1e400' or the VFO frequency made with it is too large: the "
       "largest number is about 1.8e308\n",
       1},
  };
  for (const FailureCase& c : cases) {
    const HandedOn run = RunAndHandOn(c.plan);
    EXPECT_EQ(MaskedReport(run.outcome) + kReportEnd, c.report) << c.why;
    EXPECT_EQ(run.outcome.diagnostics.Text("vfotables"), c.diagnostics) << c.why;
    EXPECT_EQ(run.calls, 0) << c.why;
    EXPECT_EQ(run.outcome.reading.table.EntryCount, c.entries) << c.why;
    for (const std::string& text : run.outcome.texts) EXPECT_EQ(text, "") << c.why;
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
