#include "bandplan/diagnostics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

#include "bandplan/number_field.h"

#include "platform/system_error.h"

namespace {

TEST(DiagnosticsTest, HowValuesAreShown) {
  const struct {
    double value;
    const char* shown;
  } numbers[] = {
      {101, "101"},      {3.5, "3.5"},       {100000, "100000"},
      {-8000, "-8000"},  {0.0004, "0.0004"}, {-0.0, "-0"},
      {1e300, "1e+300"}, {1e-300, "1e-300"}, {125000.347, "125000.347"},
      {1e15, "1e+15"},
      // Powers of two lie nearer the double below them: the nearest 16 digits do not read
      // back, the 16 digits one unit above do.
      {0x1p-24, "5.960464477539063e-08"}, {0x1p+182, "6.129982163463556e+54"},
  };
  for (const auto& n : numbers) EXPECT_EQ(Shown(n.value), n.shown) << n.shown;
  EXPECT_EQ(Quoted("10.1kHz"), "'10.1kHz'");
  EXPECT_EQ(Quoted("7\t\x1A"), "'7?" "?'");
  EXPECT_EQ(Quoted(std::string(41, '9')), "'" + std::string(40, '9') + "...'");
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
      {"\x1b[2J", "'?[2J'"},          {"\x7f", "'?'"},
      {"\x9b" "2J", "'?2J'"},          {"\x80\x9f\xa0", "'?" "?\xa0'"},
      {"\xc2\x9b" "2J", "'?2J'"},     {"\xc2\x80\xc2\x9f", "'?" "?'"},
      {"\xc2\xa0" "7", "'\xc2\xa0" "7'"},  // a no-break space is text
      {"caf\xc3\xa9", "'caf\xc3\xa9'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.field), c.quoted) << c.quoted;
}

TEST(DiagnosticsTest, AnOverflowOfDigitsSaysHowManyAreRead) {
  const struct {
    std::uint64_t digits;
    const char* message;
  } cases[] = {
      {kMostDigits, "'1e999' is too large: the largest number is about 1.8e308"},
      {kMostDigits + 1,
       "'1e999' has too many digits: a number is read with up to 4932 digits, leading zeros aside"},
  };
  for (const auto& c : cases) {
    Diagnostics diagnostics("bands.txt");
    diagnostics.SetNumberBeingRead(1, "1e999", c.digits);
    diagnostics.AddFailureContext(Failure{FailureKind::EOverflow, "Floating point overflow", 0, "", 0});
    EXPECT_EQ(diagnostics.Text("vfotables"), std::string("vfotables: bands.txt:1: ") + c.message + "\n");
  }
}

TEST(DiagnosticsTest, AFileFailureNamesTheFileInTheSystemsWords) {
  Diagnostics diagnostics("bands.txt");
  diagnostics.Add(3, "a warning");
  Failure failure{FailureKind::EInOutError, "File access denied", 0, "mid.inc", EISDIR};
  diagnostics.AddFailureContext(failure);
  // The words are the system's own: "Is a directory" on Linux.
  EXPECT_EQ(diagnostics.Text("vfotables"),
            "vfotables: bands.txt:3: a warning\n"
            "vfotables: mid.inc: " + SystemErrorText(EISDIR) + "\n");
}

TEST(DiagnosticsTest, AFailureWithoutKnownContextAddsNothing) {
  Diagnostics diagnostics("bands.txt");
  diagnostics.AddFailureContext(
      Failure{FailureKind::EInvalidOp, "Invalid floating point operation", 0, "", 0});
  EXPECT_TRUE(diagnostics.empty());
  EXPECT_EQ(diagnostics.Text("vfotables"), "");
}

}  // namespace
