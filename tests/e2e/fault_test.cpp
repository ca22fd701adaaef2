// The program against a hostile file system: each fault gives its report and exit 1, and
// no include file is ever left incomplete, nor a temporary file behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char kPlan[] = "clock=100000 kHz\noffset=9000 kHz\n+\n3500\n3650\n3800\n";

std::string Message(const RunResult& run) {
  std::smatch match;
  const std::regex report("Exception EInOutError in module vfotables at [0-9A-F]{8}\\.\n(.*)\r\n");
  return std::regex_match(run.out, match, report) ? match[1].str() : "unexpected: " + run.out;
}

// Runs the program, as an unprivileged user when asked, expects the given report and exit 1,
// and that the folder then holds exactly the names given.
void ExpectFailure(const ScratchFolder& folder, RunOptions options, const std::string& message,
                   const std::vector<std::string>& names) {
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(Message(run), message);
  EXPECT_EQ(folder.Names(), names) << "nothing new, no temporary file";
}

RunOptions AsNobody() {
  RunOptions options;
  options.as_nobody = true;
  return options;
}

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user"

TEST(FaultTest, APlanThatIsAFolder) {
  ScratchFolder folder;
  fs::create_directory(folder.PathOf("bands.txt"));
  ExpectFailure(folder, {}, "File access denied.", {"bands.txt"});
}

TEST(FaultTest, AnUnreadablePlan) {
  REQUIRE_ROOT();
  ScratchFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  folder.Write("bands.txt", kPlan);
  fs::permissions(folder.PathOf("bands.txt"), fs::perms::none);
  ExpectFailure(folder, AsNobody(), "File access denied.", {"bands.txt"});
}

TEST(FaultTest, AFolderWhereMidIncBelongs) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("max.inc", "old");
  fs::create_directory(folder.PathOf("mid.inc"));
  ExpectFailure(folder, {}, "File access denied.", {"bands.txt", "max.inc", "mid.inc", "min.inc"});
  EXPECT_EQ(folder.Read("min.inc").size(), 1147u);
  EXPECT_TRUE(fs::is_empty(folder.PathOf("mid.inc")));
  EXPECT_EQ(folder.Read("max.inc"), "old");
}

TEST(FaultTest, AReadOnlyFolder) {
  REQUIRE_ROOT();
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::permissions(folder.path(), fs::perms(0555));
  ExpectFailure(folder, AsNobody(), "File access denied.", {"bands.txt"});
}

TEST(FaultTest, AReadOnlyTableIsNotReplaced) {
  REQUIRE_ROOT();
  ScratchFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  fs::permissions(folder.PathOf("min.inc"), fs::perms(0444));
  ExpectFailure(folder, AsNobody(), "File access denied.", {"bands.txt", "min.inc"});
  EXPECT_EQ(folder.Read("min.inc"), "old");
}

TEST(FaultTest, AWriteThatFails) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  RunOptions options;
  options.file_size_limit = 1000;  // each table takes 1147 bytes
  ExpectFailure(folder, options, "I/O error " + std::to_string(EFBIG) + ".",
                {"bands.txt", "min.inc"});
  EXPECT_EQ(folder.Read("min.inc"), "old");
}

TEST(FaultTest, AClosedConsoleKeepsTheExitStatus) {
  ScratchFolder folder;
  RunOptions options;
  options.close_stdout = true;
  EXPECT_EQ(RunProgram(folder.path(), options).exit_status, 1);
  folder.Write("bands.txt", kPlan);
  EXPECT_EQ(RunProgram(folder.path(), options).exit_status, 0);
}

}  // namespace
