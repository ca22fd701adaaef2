#include "review/diagnostics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bandplan/number_scan.h"
#include "platform/system_error.h"
#include "review/review.h"

namespace {

TEST(DiagnosticsTest, HowValuesAreShown) {
  const struct {
    double value;
    const char* shown;
  } numbers[] = {
      {101, "101"},
      {3.5, "3.5"},
      {100000, "100000"},
      {-8000, "-8000"},
      {0.0004, "0.0004"},
      {-0.0, "-0"},
      {1e300, "1e+300"},
      {1e-300, "1e-300"},
      {125000.347, "125000.347"},
      {1e15, "1e+15"},
      // Powers of two lie nearer the double below them: the nearest 16 digits do not read
      // back, the 16 digits one unit above do.
      {0x1p-24, "5.960464477539063e-08"},
      {0x1p+182, "6.129982163463556e+54"},
  };
  for (const auto& n : numbers) EXPECT_EQ(Shown(n.value), n.shown) << n.shown;
  EXPECT_EQ(Quoted("10.1kHz"), "'10.1kHz'");
  EXPECT_EQ(Quoted("7\t\x1A"),
            "'7?"
            "?'");
  EXPECT_EQ(Quoted(std::string(41, '9')), "'" + std::string(40, '9') + "...'");
  // cut between characters, never inside one
  std::string dashes;
  for (int k = 0; k < 41; ++k) dashes += "\xe2\x80\x94";
  EXPECT_EQ(Quoted(dashes), "'" + dashes.substr(0, 40 * 3) + "...'");
  // NaN once read past the end of its text.
  EXPECT_EQ(Shown(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(Shown(-std::numeric_limits<double>::infinity()), "-inf");
}

// A terminal acts on C1 controls, raw or UTF-8 encoded, as on C0: none reaches it.
TEST(DiagnosticsTest, QuotingEscapesEveryControl) {
  const struct {
    const char* field;
    const char* quoted;
  } cases[] = {
      {"\x1b[2J", "'?[2J'"},
      {"\x7f", "'?'"},
      {"\x9b"
       "2J",
       "'?2J'"},
      {"\x80\x9f\xa0",
       "'?"
       "?\xa0'"},
      {"\xc2\x9b"
       "2J",
       "'?2J'"},
      {"\xc2\x80\xc2\x9f",
       "'?"
       "?'"},
      {"\xc2\xa0"
       "7",
       "'\xc2\xa0"
       "7'"},  // a no-break space is text
      {"caf\xc3\xa9", "'caf\xc3\xa9'"},
      // the bytes after a UTF-8 character's first are its own, not C1 controls
      {"15m\xe2\x80\x93"
       "15m",
       "'15m\xe2\x80\x93"
       "15m'"},
      {"\xe2\x88\x92"
       "7.2",
       "'\xe2\x88\x92"
       "7.2'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.field), c.quoted) << c.quoted;
}

TEST(DiagnosticsTest, AnOverflowOfDigitsSaysHowManyAreRead) {
  const struct {
    std::size_t digits;
    const char* message;
  } cases[] = {
      {kMostDigits, "'1e999' is too large: the largest number is about 1.8e308"},
      {kMostDigits + 1,
       "'1e999' has too many digits: a number is read with up to 4932 digits, leading zeros aside"},
  };
  for (const auto& c : cases) {
    Diagnostics diagnostics("bands.txt");
    Reading reading;
    reading.converting = {1, "1e999", c.digits};
    ReviewFailure(reading, Failure{FailureKind::EOverflow, "Floating point overflow", nullptr, "", 0, ""},
                  diagnostics);
    EXPECT_EQ(diagnostics.Text("vfotables"),
              std::string("bands.txt:1: error: ") + c.message + "\n");
  }
}

TEST(DiagnosticsTest, AFileFailureNamesTheFileInTheSystemsWords) {
  Diagnostics diagnostics("bands.txt");
  diagnostics.Add(3, "a warning");
  const Failure failure{FailureKind::EInOutError, "File access denied", nullptr,
                        "mid.inc", EISDIR, SystemErrorText(EISDIR)};
  ReviewFailure(Reading{}, failure, diagnostics);
  // The words are the system's own: "Is a directory" on Linux.
  EXPECT_EQ(diagnostics.Text("vfotables"),
            "bands.txt:3: warning: a warning\n"
            "mid.inc: error: " +
                SystemErrorText(EISDIR) + "\n");
}

// The cause of a failed run is always told: an expected failure the tables met, or, when
// none was expected, the failure's own words.
TEST(DiagnosticsTest, TheCauseOfAFailedRunIsAlwaysAnError) {
  const Failure invalid{FailureKind::EInvalidOp, "Invalid floating point operation", nullptr, "", 0, ""};
  Diagnostics unexpected("bands.txt");
  ReviewFailure(Reading{}, invalid, unexpected);
  EXPECT_EQ(unexpected.Text("vfotables"), "vfotables: error: Invalid floating point operation\n");

  Diagnostics expected("bands.txt");
  expected.AddExpectedFailure(9, "the mid table's entry", 30);
  expected.AddExpectedFailure(7, "the min table's entry", 4);
  expected.Add(8, "a warning");
  EXPECT_EQ(expected.Text("vfotables"),
            "bands.txt:7: warning: the min table's entry\n"
            "bands.txt:8: warning: a warning\n"
            "bands.txt:9: warning: the mid table's entry\n")
      << "as long as the run has not failed";
  ReviewFailure(Reading{}, invalid, expected);
  EXPECT_EQ(expected.Text("vfotables"),
            "bands.txt:7: error: the min table's entry\n"
            "bands.txt:8: warning: a warning\n"
            "bands.txt:9: warning: the mid table's entry\n");

  Diagnostics file_failed("bands.txt");
  file_failed.AddExpectedFailure(7, "the min table's entry", 4);
  ReviewFailure(Reading{},
                Failure{FailureKind::EInOutError, "File access denied", nullptr, "min.inc", EISDIR,
                        SystemErrorText(EISDIR)},
                file_failed);
  EXPECT_EQ(file_failed.Text("vfotables"),
            "bands.txt:7: warning: the min table's entry\n"
            "min.inc: error: " +
                SystemErrorText(EISDIR) + "\n")
      << "a file that failed first is the cause";
}

// The first twenty in line order, whatever order they came in, and the count of the rest.
TEST(DiagnosticsTest, KeepsTheFirstTwentyInLineOrder) {
  Diagnostics diagnostics("bands.txt");
  for (int line = 40; line > 0; --line) diagnostics.Add(line, "w");
  diagnostics.Add(0, "about the plan");
  const std::vector<Diagnostic> entries = diagnostics.Entries(Diagnostics::kMaxShown);
  ASSERT_EQ(entries.size(), 21u);
  EXPECT_EQ(entries[0].line, 0);
  EXPECT_EQ(entries[1].line, 1);
  EXPECT_EQ(entries[19].line, 19);
  EXPECT_EQ(entries[20].severity, Severity::kNote);
  EXPECT_EQ(entries[20].message, "21 more diagnostics not shown");
}

TEST(DiagnosticsTest, NumbersWithTheDecimalsTheirInputsHave) {
  EXPECT_EQ(ShownDecimals(4915.2), 1);
  EXPECT_EQ(ShownDecimals(1810), 0);
  EXPECT_EQ(ShownDecimals(1e300), 0);
  EXPECT_EQ(ShownDecimals(1.5e-7), 8);
  EXPECT_EQ(ShownWithDecimals(1810 - 4915.2, 1), "-3105.2") << "not -3105.1999999999998";
  EXPECT_EQ(ShownWithDecimals(0.1 + 0.2, 1), "0.3");
  EXPECT_EQ(ShownWithDecimals(7100.75, 2), "7100.75") << "digits it may have stay";
  EXPECT_EQ(ShownWithDecimals(1e300, 0), "1e+300");
}

}  // namespace
