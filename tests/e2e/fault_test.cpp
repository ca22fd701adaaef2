// The program against a hostile file system and process limits: each fault gives its report
// and exit 1, an include file keeps what it is, and no temporary file is ever left behind.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char kPlan[] = "clock=100000 kHz\noffset=9000 kHz\n+\n3500\n3650\n3800\n";
constexpr std::size_t kTableSize = 1147;
const char* const kTables[] = {"min.inc", "mid.inc", "max.inc"};

std::string Message(const RunResult& run, const std::string& class_name = "EInOutError") {
  std::smatch match;
  const std::regex report("Exception " + class_name +
                          " in module vfotables at [0-9A-F]{8}\\.\n(.*)\r\n");
  if (std::regex_match(run.out, match, report)) return match[1].str();
  return "unexpected: exit " + std::to_string(run.exit_status) + ", signal " +
         std::to_string(run.signal) + ", out '" + run.out + "', err '" + run.err + "'";
}

// Names a run may leave: the plan, the tables and what the test made; never a hidden file.
std::vector<std::string> HiddenNames(const ScratchFolder& folder) {
  std::vector<std::string> hidden;
  for (const std::string& name : folder.Names()) {
    if (name.front() == '.') hidden.push_back(name);
  }
  return hidden;
}

void ExpectFailure(const ScratchFolder& folder, const RunOptions& options,
                   const std::string& message) {
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(Message(run), message);
  EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{}) << "no temporary file";
}

void ExpectSuccess(const ScratchFolder& folder, const RunOptions& options = {}) {
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(run.exit_status, 0) << Message(run);
  EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{}) << "no temporary file";
}

RunOptions Unprivileged() {
  RunOptions options;
  options.unprivileged = true;
  return options;
}

struct stat StatusOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status;
}

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users or devices"

TEST(FaultTest, APlanThatIsAFolder) {
  ScratchFolder folder;
  fs::create_directory(folder.PathOf("bands.txt"));
  ExpectFailure(folder, {}, "File access denied.");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"bands.txt"});
}

TEST(FaultTest, AnUnreadablePlan) {
  ScratchFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  folder.Write("bands.txt", kPlan);
  fs::permissions(folder.PathOf("bands.txt"), fs::perms::none);
  ExpectFailure(folder, Unprivileged(), "File access denied.");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"bands.txt"});
}

TEST(FaultTest, AFolderWhereMidIncBelongs) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("max.inc", "old");
  fs::create_directory(folder.PathOf("mid.inc"));
  ExpectFailure(folder, {}, "File access denied.");
  EXPECT_EQ(folder.Read("min.inc").size(), kTableSize);
  EXPECT_TRUE(fs::is_empty(folder.PathOf("mid.inc")));
  EXPECT_EQ(folder.Read("max.inc"), "old");
}

TEST(FaultTest, AReadOnlyFolder) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::permissions(folder.path(), fs::perms(0555));
  ExpectFailure(folder, Unprivileged(), "File access denied.");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"bands.txt"});
}

TEST(FaultTest, AReadOnlyTableIsNotReplaced) {
  ScratchFolder folder;
  fs::permissions(folder.path(), fs::perms::all);
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  fs::permissions(folder.PathOf("min.inc"), fs::perms(0444));
  ExpectFailure(folder, Unprivileged(), "File access denied.");
  EXPECT_EQ(folder.Read("min.inc"), "old");
}

// With SIGXFSZ at its default, a file-size limit would kill the run without a report.
TEST(FaultTest, AFileSizeLimitEndsInAReport) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  RunOptions options;
  options.file_size_limit = 1000;
  ExpectFailure(folder, options, "I/O error " + std::to_string(EFBIG) + ".");
  EXPECT_EQ(folder.Read("min.inc"), "old");
}

// A number field is not kept whole: one larger than the memory allowed is read to its end
// and ends in the overflow its digits give, not in running out of memory.
TEST(FaultTest, ANumberFieldLargerThanMemoryIsRead) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows";
#endif
  ScratchFolder folder;
  folder.Write("bands.txt", "clock=100000\noffset=0\n1=" + std::string(96 << 20, '1') + "\n");
  RunOptions options;
  options.address_space_limit = 64L << 20;
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(Message(run, "EOverflow"), "Floating point overflow.");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"bands.txt"});
}

TEST(FaultTest, AClosedConsoleKeepsTheExitStatus) {
  ScratchFolder folder;
  RunOptions options;
  options.close_stdout = true;
  EXPECT_EQ(RunProgram(folder.path(), options).exit_status, 1);
  folder.Write("bands.txt", kPlan);
  EXPECT_EQ(RunProgram(folder.path(), options).exit_status, 0);
}

// Killed at every moment of its run, the program leaves each table old or complete, ends by
// the signal itself, and leaves no temporary file: tables it renames into place, and tables
// it writes in place (here, hard-linked ones).
TEST(FaultTest, ASignalAtAnyMomentLeavesNothingBehind) {
  for (const bool linked : {false, true}) {
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    for (int delay = 0; delay < 3000; delay += 10) {
      for (const char* table : kTables) {
        folder.Write(table, "old");
        if (linked && !folder.Exists(std::string("link-") + table)) {
          fs::create_hard_link(folder.PathOf(table), folder.PathOf(std::string("link-") + table));
        }
      }
      RunOptions options;
      options.kill_after_microseconds = delay;
      const RunResult run = RunProgram(folder.path(), options);
      SCOPED_TRACE((linked ? "hard-linked, killed after " : "killed after ") +
                   std::to_string(delay) + " us");
      ASSERT_TRUE(run.exit_status == 0 || run.signal == SIGTERM);
      ASSERT_EQ(HiddenNames(folder), std::vector<std::string>{});
      for (const char* table : kTables) {
        const std::string bytes = folder.Read(table);
        ASSERT_TRUE(bytes == "old" || bytes.size() == kTableSize) << table;
      }
    }
  }
}

// What an include file is, it stays: the tables land in it and it keeps its kind, its links,
// its owner and its group.
TEST(IncludeFileTest, ADeviceStaysADevice) {
  REQUIRE_ROOT();
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  ASSERT_EQ(mknod(folder.PathOf("null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  fs::create_symlink("null", folder.PathOf("min.inc"));
  ExpectSuccess(folder);
  EXPECT_TRUE(S_ISCHR(StatusOf(folder.PathOf("null")).st_mode));
}

TEST(IncludeFileTest, AFifoStaysAFifoAndGetsTheTable) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  ASSERT_EQ(mkfifo(folder.PathOf("min.inc").c_str(), 0666), 0);
  const int reader = open(folder.PathOf("min.inc").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ExpectSuccess(folder);
  EXPECT_TRUE(S_ISFIFO(StatusOf(folder.PathOf("min.inc")).st_mode));
  std::string bytes(2 * kTableSize, '\0');
  EXPECT_EQ(read(reader, bytes.data(), bytes.size()), static_cast<ssize_t>(kTableSize));
  close(reader);
}

TEST(IncludeFileTest, AFifoWithoutReaderFailsInsteadOfWaiting) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  ASSERT_EQ(mkfifo(folder.PathOf("min.inc").c_str(), 0666), 0);
  ExpectFailure(folder, {}, "I/O error " + std::to_string(ENXIO) + ".");
  EXPECT_TRUE(S_ISFIFO(StatusOf(folder.PathOf("min.inc")).st_mode));
}

// The system resolves /dev/stderr through /proc to whatever standard error is, here a pipe.
TEST(IncludeFileTest, ALinkThatOnlyTheSystemCanFollow) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::create_symlink("/dev/stderr", folder.PathOf("min.inc"));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 0) << Message(run);
  EXPECT_EQ(run.err.rfind(";                                    input    VFO\r\n", 0), 0u)
      << "the table comes first, then the plan's diagnostics";
}

TEST(IncludeFileTest, ExtendedAttributesStay) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  if (setxattr(folder.PathOf("min.inc").c_str(), "user.origin", "firmware", 8, 0) != 0) {
    GTEST_SKIP() << "no extended attributes on this file system";
  }
  ExpectSuccess(folder);
  char value[16] = {};
  EXPECT_EQ(getxattr(folder.PathOf("min.inc").c_str(), "user.origin", value, sizeof value), 8);
  EXPECT_EQ(folder.Read("min.inc").size(), kTableSize);
}

TEST(IncludeFileTest, AHardLinkStaysLinked) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::create_directory(folder.PathOf("firmware"));
  folder.Write("firmware/mid.inc", "old");
  fs::create_hard_link(folder.PathOf("firmware/mid.inc"), folder.PathOf("mid.inc"));
  ExpectSuccess(folder);
  EXPECT_EQ(folder.Read("firmware/mid.inc").size(), kTableSize);
  EXPECT_EQ(StatusOf(folder.PathOf("mid.inc")).st_ino,
            StatusOf(folder.PathOf("firmware/mid.inc")).st_ino);
}

TEST(IncludeFileTest, AMountPointIsWrittenInPlace) {
  REQUIRE_ROOT();
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("mounted", "old");
  folder.Write("max.inc", "old");
  if (mount(folder.PathOf("mounted").c_str(), folder.PathOf("max.inc").c_str(), nullptr, MS_BIND,
            nullptr) != 0) {
    GTEST_SKIP() << "no bind mounts here";
  }
  ExpectSuccess(folder);
  umount2(folder.PathOf("max.inc").c_str(), MNT_DETACH);
  EXPECT_EQ(folder.Read("mounted").size(), kTableSize);
}

// Another user's table that the running user may write: in a folder the user may not write,
// in a sticky folder, in a shared group folder. It is written, and stays the other user's.
TEST(IncludeFileTest, AnotherUsersTableKeepsItsOwnerAndGroup) {
  REQUIRE_ROOT();
  constexpr uid_t kOtherUser = 1;  // a system account that owns nothing here
  const struct {
    const char* why;
    fs::perms folder_mode;
    gid_t group;
  } cases[] = {
      {"a folder the user may not write", fs::perms(0755), kNobody},
      {"a sticky folder", fs::perms(01777), kNobody},
      {"a shared group folder", fs::perms(02775), kNobody},
      {"a group the user is not in", fs::perms(0777), 0},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    for (const char* table : kTables) {
      folder.Write(table, "old");
      ASSERT_EQ(chown(folder.PathOf(table).c_str(), kOtherUser, c.group), 0);
      fs::permissions(folder.PathOf(table), fs::perms(0666));
    }
    ASSERT_EQ(chown(folder.path().c_str(), 0, kNobody), 0);
    fs::permissions(folder.path(), c.folder_mode);
    SCOPED_TRACE(c.why);
    ExpectSuccess(folder, Unprivileged());
    for (const char* table : kTables) {
      const struct stat status = StatusOf(folder.PathOf(table));
      EXPECT_EQ(status.st_uid, kOtherUser) << table;
      EXPECT_EQ(status.st_gid, c.group) << table;
      EXPECT_EQ(folder.Read(table).size(), kTableSize) << table;
    }
  }
}

TEST(IncludeFileTest, ARenamedTableKeepsItsGroupAndPermissions) {
  REQUIRE_ROOT();
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  ASSERT_EQ(chown(folder.PathOf("min.inc").c_str(), kNobody, kNobody), 0);
  fs::permissions(folder.PathOf("min.inc"), fs::perms(0640));
  ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
  ExpectSuccess(folder, Unprivileged());
  const struct stat status = StatusOf(folder.PathOf("min.inc"));
  EXPECT_EQ(status.st_gid, kNobody);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(folder.Read("min.inc").size(), kTableSize);
}

TEST(IncludeFileTest, LinkChainsAsLongAsTheSystemFollows) {
  const struct {
    int links;
    const char* message;  // empty for success
  } cases[] = {{1, ""}, {40, ""}, {41, "I/O error 40."}};
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    folder.Write("table", "old");
    std::string next = "table";
    for (int i = 1; i < c.links; ++i) {
      const std::string link = "link" + std::to_string(i);
      fs::create_symlink(next, folder.PathOf(link));
      next = link;
    }
    fs::create_symlink(next, folder.PathOf("min.inc"));
    if (*c.message == '\0') {
      ExpectSuccess(folder);
      EXPECT_EQ(folder.Read("table").size(), kTableSize) << c.links << " links";
    } else {
      ExpectFailure(folder, {}, c.message);
      EXPECT_EQ(folder.Read("table"), "old") << c.links << " links";
    }
  }
}

TEST(IncludeFileTest, LinksWhereNoFileCanBe) {
  const struct {
    const char* target;
    const char* message;
  } cases[] = {
      {".", "File access denied."},            // the folder itself
      {"sub/", "File access denied."},         // a folder, named as one
      {"missing/min.inc", "Invalid filename."},  // a folder that does not exist
      {"bands.txt/min.inc", "Invalid filename."},  // a file where a folder belongs
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    fs::create_directory(folder.PathOf("sub"));
    fs::create_symlink(c.target, folder.PathOf("min.inc"));
    SCOPED_TRACE(c.target);
    ExpectFailure(folder, {}, c.message);
    EXPECT_TRUE(fs::is_empty(folder.PathOf("sub")));
  }
}

}  // namespace
