// What a user is told when the system refuses a file: real refusals, as the report (the
// message) and the diagnostics (the system's number and words) name them.
#include "platform/system_error.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/refusal.h"
#include "platform/replace_files.h"
#include "scratch_folder.h"

namespace {

// A row acts in a fresh folder, and ExpectEachRefusalTold compares what it provoked with the row's
// message, errno value and words. Causes may share a message: a name too long and a file in a
// folder's place both read "Invalid filename", and the number tells them apart.
TEST(PosixSystemErrorTest, EachRefusalIsToldByItsKindAndTheSystemsWords) {
  const std::vector<Refusal> refusals = {
      {"a missing plan", [](const ScratchFolder& folder) { ReadPlan(folder.PathOf("bands.txt")); },
       "File not found", ENOENT, "No such file or directory"},
      {"a folder in the plan's place",
       [](const ScratchFolder& folder) {
         // Linux lets a directory be opened read-only and refuses at the read with EISDIR;
         // ReadPlan asks for a byte, so it meets either refusal.
         std::filesystem::create_directory(folder.PathOf("bands.txt"));
         ReadPlan(folder.PathOf("bands.txt"));
       },
       "File access denied", EISDIR, "Is a directory"},
      {"a name longer than the system allows",
       [](const ScratchFolder& folder) { ReadPlan(folder.PathOf(std::string(300, 'b'))); },
       "Invalid filename", ENAMETOOLONG, "File name too long"},
      {"a file where a folder on the way belongs",
       [](const ScratchFolder& folder) {
         // An empty file is enough: the path goes on through it, which gives ENOTDIR, where an
         // absent firmware would give ENOENT.
         folder.Write("firmware", "");
         ReadPlan(folder.PathOf("firmware/bands.txt"));
       },
       "Invalid filename", ENOTDIR, "Not a directory"},
      {"a full disk, as a table written to /dev/full meets it",
       [](const ScratchFolder& folder) {
         // Writes through the link reach the device, which answers them with ENOSPC, 28 on Linux
         // and the number in the message.
         std::filesystem::create_symlink("/dev/full", folder.PathOf("min.inc"));
         std::vector<std::string> replaced;
         ReplaceFiles({{folder.PathOf("min.inc"), "a table"}}, replaced);
       },
       "I/O error 28", ENOSPC, "No space left on device"},
  };
  ExpectEachRefusalTold(refusals);
}

// Root may read any file: only another user sees the refusal.
TEST(PosixSystemErrorTest, AnUnreadablePlanIsAccessDenied) {
  if (geteuid() == 0)
    GTEST_SKIP()
        << "needs an ordinary user: root may read any file, so no plan is unreadable to it";
  ScratchFolder folder;
  folder.Write("bands.txt", "clock=1\n");
  // Comes after the write, since this mode bars writing too.
  std::filesystem::permissions(folder.PathOf("bands.txt"), std::filesystem::perms::none);
  EXPECT_EQ(FailureOf([&] { ReadPlan(folder.PathOf("bands.txt")); }),
            "EInOutError: File access denied");
}

}  // namespace
