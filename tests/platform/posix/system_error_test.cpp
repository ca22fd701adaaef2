// POSIX error numbers as the report and the diagnostics tell them.
#include "platform/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct Case {
  int system_error;
  const char* message;
  const char* why;
};

TEST(PosixSystemErrorTest, TheReportNamesEachErrorByItsKind) {
  const Case cases[] = {
      {ENOENT, "File not found", "no such file"},
      {ENOTDIR, "Invalid filename", "a file where a folder on the way belongs"},
      {ENAMETOOLONG, "Invalid filename", "a name longer than the system allows"},
      {EMFILE, "Too many open files", "this process has no handles left"},
      {ENFILE, "Too many open files", "the system has none left"},
      {EACCES, "File access denied", "no permission"},
      {EROFS, "File access denied", "a read-only file system"},
      {EISDIR, "File access denied", "a folder in the file's place"},
      {ENOSPC, "I/O error 28", "a full disk: its number"},
  };
  for (const Case& c : cases) EXPECT_EQ(InOutMessage(c.system_error), c.message) << c.why;
}

TEST(PosixSystemErrorTest, TheSystemsTextAsItsToolsShowIt) {
  EXPECT_EQ(SystemErrorText(EISDIR), "Is a directory");
}

}  // namespace
