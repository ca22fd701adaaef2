#include "bandplan/diagnostics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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
}

TEST(DiagnosticsTest, AFileFailureNamesTheFileInTheSystemsWords) {
  Diagnostics diagnostics("bands.txt");
  diagnostics.Add(3, "a warning");
  Failure failure{"EInOutError", "File access denied", 0, "mid.inc", EISDIR};
  diagnostics.AddFailureContext(failure);
  // The words are the system's own: "Is a directory" on Linux.
  EXPECT_EQ(diagnostics.Text("vfotables"),
            "bands.txt:3: warning: a warning\n"
            "mid.inc: error: " + SystemErrorText(EISDIR) + "\n");
}

TEST(DiagnosticsTest, AFailureWithoutKnownContextAddsNothing) {
  Diagnostics diagnostics("bands.txt");
  diagnostics.AddFailureContext(
      Failure{"EInvalidOp", "Invalid floating point operation", 0, "", 0});
  EXPECT_TRUE(diagnostics.empty());
  EXPECT_EQ(diagnostics.Text("vfotables"), "");
}

}  // namespace
