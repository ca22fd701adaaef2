// The promises of a run hold for every kind of table, not only an ordinary file of the
// folder: a table written in place, one that leads to a stream of the run's own, one reached
// through a path the system makes up (/proc/self/fd), one the run may not rename over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/posix/traced_run.h"
#include "e2e/run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char kPlan[] = "clock=100000 kHz\noffset=9000 kHz\n+\n3500\n3650\n3800\n";
constexpr std::size_t kTableSize = 1147;

// The system calls of a whole run, each as it returned; empty where tracing is not allowed.
std::vector<SystemCall> CallsOfARun(const std::string& folder, int* status = nullptr) {
  std::vector<SystemCall> calls;
  const int ended = RunTraced(folder, [](pid_t) {}, [&](pid_t, const SystemCall& call, bool returned) {
    if (returned) calls.push_back(call);
  });
  if (status != nullptr) *status = ended;
  if (ended == -1) calls.clear();
  return calls;
}

// min.inc, mid.inc and max.inc as a run in a folder of its own makes them.
std::vector<std::string> TablesOfThePlan() {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  RunProgram(folder.path());
  return {folder.Read("min.inc"), folder.Read("mid.inc"), folder.Read("max.inc")};
}

bool IsFlush(const SystemCall& call, unsigned long long fd) {
  return (call.number == SYS_fsync || call.number == SYS_fdatasync) && call.arguments[0] == fd &&
         call.result == 0;
}

// A table written in place is on the disk before the run exits 0, as a renamed one is: a
// power cut right after would otherwise leave the old table's length in NUL bytes, while the
// renamed tables beside it are new.
TEST(TableKindsTest, ATableWrittenInPlaceIsFlushedBeforeSuccess) {
  const struct {
    const char* why;
    bool symbolic;
  } cases[] = {{"a hard link", false}, {"a symbolic link", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    fs::create_directory(folder.PathOf("firmware"));
    folder.Write("firmware/max.inc", "an old and longer table than the new one will be");
    if (c.symbolic) {
      fs::create_symlink("firmware/max.inc", folder.PathOf("max.inc"));
    } else {
      fs::create_hard_link(folder.PathOf("firmware/max.inc"), folder.PathOf("max.inc"));
    }
    int status = 0;
    const std::vector<SystemCall> calls = CallsOfARun(folder.path(), &status);
    if (status == -1) GTEST_SKIP() << "no tracing of programs here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(folder.Read("firmware/max.inc").size(), kTableSize);
    // The in-place table is the file cut to its new length; flushed after that.
    std::size_t cut = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (calls[i].number == SYS_ftruncate && calls[i].result == 0) cut = i;
    }
    ASSERT_LT(cut, calls.size()) << "no table was written in place";
    bool flushed = false;
    for (std::size_t i = cut + 1; i < calls.size(); ++i) {
      flushed = flushed || IsFlush(calls[i], calls[cut].arguments[0]);
    }
    EXPECT_TRUE(flushed) << "the table written in place was never flushed";
  }
}

// Tables only their owner may read: the new ones are made with no more access than that, both
// unnamed and named from the start (without /proc, or on other systems), so that no other
// user can open one in the moment before it takes the old one's mode, and read it later.
TEST(TableKindsTest, ATemporaryIsNeverWiderThanItsTable) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  for (const char* table : {"min.inc", "mid.inc", "max.inc"}) {
    folder.Write(table, "old");
    fs::permissions(folder.PathOf(table), fs::perms(0600));
  }
  int status = 0;
  const std::vector<SystemCall> calls = CallsOfARun(folder.path(), &status);
  if (status == -1) GTEST_SKIP() << "no tracing of programs here";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  int made = 0;
  for (const SystemCall& call : calls) {
    if (call.number != SYS_openat || call.result < 0) continue;
    const unsigned long long flags = call.arguments[2];
    if ((flags & O_CREAT) == 0 && (flags & O_TMPFILE) != O_TMPFILE) continue;
    ++made;
    EXPECT_EQ(call.arguments[3] & 0177, 0u) << "a new file made with mode 0" << std::oct
                                            << call.arguments[3];
  }
  EXPECT_EQ(made, 3);
  for (const char* table : {"min.inc", "mid.inc", "max.inc"}) {
    EXPECT_EQ(folder.Read(table).size(), kTableSize);
    EXPECT_EQ(fs::status(folder.PathOf(table)).permissions(), fs::perms(0600));
  }
}

// A table that leads to a file the run's own standard error writes, as `min.inc ->
// /dev/stderr` with `2>>build.log` does: the table is added to the log, which keeps all it
// held.
TEST(TableKindsTest, ATableThatLeadsToAStandardStreamIsAddedToIt) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  const std::string log(20000, 'x');
  folder.Write("build.log", log);
  fs::create_symlink("/dev/stderr", folder.PathOf("min.inc"));
  RunOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string(VFOTABLES_PATH) + " 2>>build.log"};
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(run.exit_status, 0) << run.out;
  const std::string now = folder.Read("build.log");
  EXPECT_EQ(now.size(), log.size() + kTableSize);
  EXPECT_EQ(now.substr(0, log.size()), log) << "the log was cut";
  EXPECT_EQ(now.substr(log.size()), TablesOfThePlan()[0]);
  EXPECT_TRUE(fs::is_symlink(folder.PathOf("min.inc")));
}

// A link to one of the run's own open files (/proc/self/fd/N) reaches another table's new file
// although no name does: the run refuses it as one file behind two names, or each table
// gets its own text; never one table's text in another.
TEST(TableKindsTest, OneFileForTwoIsFoundByWhatWasOpened) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc here";
  const std::vector<std::string> tables = TablesOfThePlan();
  int refused = 0;
  for (int fd = 3; fd <= 8; ++fd) {
    SCOPED_TRACE("max.inc -> /proc/self/fd/" + std::to_string(fd));
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    for (const char* table : {"min.inc", "mid.inc"}) folder.Write(table, "old");
    fs::create_symlink("/proc/self/fd/" + std::to_string(fd), folder.PathOf("max.inc"));
    const RunResult run = RunProgram(folder.path());
    if (run.exit_status == 0) {
      EXPECT_EQ(folder.Read("min.inc"), tables[0]);
      EXPECT_EQ(folder.Read("mid.inc"), tables[1]);
      continue;
    }
    EXPECT_EQ(run.exit_status, 1) << run.err;
    for (const char* table : {"min.inc", "mid.inc"}) EXPECT_EQ(folder.Read(table), "old");
    refused += run.err.find("max.inc: error: the same file as ") != std::string::npos;
  }
  EXPECT_GT(refused, 0) << "no descriptor led to another table's file";
}

}  // namespace
