// What a user is told when Windows refuses a file: real refusals, as the report (the message)
// and the diagnostics (the system's number and words) name them.
#include "platform/system_error.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/refusal.h"
#include "scratch_folder.h"

namespace {

TEST(WindowsSystemErrorTest, EachRefusalIsToldByItsKind) {
  const std::vector<Refusal> refusals = {
      {"a missing plan", [](const ScratchFolder& folder) { ReadPlan(folder.PathOf("bands.txt")); },
       "File not found", ERROR_FILE_NOT_FOUND, nullptr},
      {"a folder in the plan's place",
       [](const ScratchFolder& folder) {
         std::filesystem::create_directory(folder.PathOf("bands.txt"));
         ReadPlan(folder.PathOf("bands.txt"));
       },
       "File access denied", ERROR_ACCESS_DENIED, nullptr},
      {"a folder on the way that is missing",
       [](const ScratchFolder& folder) { ReadPlan(folder.PathOf("missing/bands.txt")); },
       "Invalid filename", ERROR_PATH_NOT_FOUND, nullptr},
      {"a character no name may hold",
       [](const ScratchFolder& folder) { ReadPlan(folder.PathOf("band<s.txt")); },
       "Invalid filename", ERROR_INVALID_NAME, nullptr},
      {"a plan another program holds without sharing it",
       [](const ScratchFolder& folder) {
         folder.Write("bands.txt", "clock=1\r\n");
         const std::string name = folder.PathOf("bands.txt");
         const std::wstring path(name.begin(), name.end());
         const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, 0, nullptr);
         ASSERT_NE(held, INVALID_HANDLE_VALUE);
         const std::optional<Failure> failure = CaughtFailure([&] { ReadPlan(name); });
         CloseHandle(held);
         if (failure) throw *failure;
       },
       "I/O error 32", ERROR_SHARING_VIOLATION, nullptr},
  };
  ExpectEachRefusalTold(refusals);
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
