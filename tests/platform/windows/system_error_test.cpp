// Windows' error numbers as the report and the diagnostics tell them.
#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  int system_error;
  const char* message;
  const char* why;
};

TEST(WindowsSystemErrorTest, TheReportNamesEachErrorByItsKind) {
  const Case cases[] = {
      {2, "File not found", "ERROR_FILE_NOT_FOUND"},
      {3, "Invalid filename", "ERROR_PATH_NOT_FOUND: a folder on the way is missing"},
      {123, "Invalid filename", "ERROR_INVALID_NAME"},
      {161, "Invalid filename", "ERROR_BAD_PATHNAME"},
      {206, "Invalid filename", "ERROR_FILENAME_EXCED_RANGE"},
      {4, "Too many open files", "ERROR_TOO_MANY_OPEN_FILES"},
      {5, "File access denied", "ERROR_ACCESS_DENIED"},
      {19, "File access denied", "ERROR_WRITE_PROTECT"},
      {32, "I/O error 32", "ERROR_SHARING_VIOLATION: held by another program"},
      {112, "I/O error 112", "ERROR_DISK_FULL"},
  };
  for (const Case& c : cases) EXPECT_EQ(InOutMessage(c.system_error), c.message) << c.why;
}

// FormatMessageW's texts end in a period and CR LF; the tools that print them drop those.
// (The words themselves are the system's: wine's differ from Windows'.)
TEST(WindowsSystemErrorTest, TheSystemsTextEndsWithoutPeriodOrLineEnd) {
  for (const int system_error : {2, 3, 5, 32, 112}) {
    const std::string text = SystemErrorText(system_error);
    ASSERT_FALSE(text.empty()) << system_error;
    EXPECT_NE(text.back(), '.') << text;
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
  }
  EXPECT_EQ(SystemErrorText(123456789), "Unknown error 123456789") << "a number it has no text for";
}

}  // namespace
