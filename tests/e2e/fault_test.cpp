// The program against a hostile file system and process limits: each fault gives its report
// and exit 1, an include file keeps what it is, and no temporary file is ever left behind.
// Before <linux/fs.h>: glibc before 2.36 (Debian 11 has 2.31) declares the mount flags that
// the kernel's header defines as macros, and compiles them only in this order.
#include <sys/mount.h>

#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "report_text.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char kPlan[] = "clock=100000 kHz\noffset=9000 kHz\n+\n3500\n3650\n3800\n";
constexpr std::size_t kTableSize = 1147;
const char* const kTables[] = {"min.inc", "mid.inc", "max.inc"};
// Off in the generic POSIX build, which cannot see access lists, inode flags and the like.
constexpr bool kLinuxFeatures = VFO_LINUX_FEATURES;

// The report's message, where run reported a failure of class_name.
std::string Message(const RunResult& run, const std::string& class_name = "EInOutError") {
  const std::string masked = MaskedReport(run.out);
  const std::size_t start = masked.find('\n') + 1;  // 0 where there is none
  if (start != 0 && masked.size() >= start + 2) {
    const std::string message = masked.substr(start, masked.size() - start - 2);
    if (masked == ExpectedReport(class_name, message)) return message;
  }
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

// What the folder holds: each name, a folder's with "/" (and "..." where it holds anything),
// a table's with "=" and its bytes, or "=new" for a complete new table.
std::string Contents(const ScratchFolder& folder) {
  std::string contents;
  for (const std::string& name : folder.Names()) {
    const std::string path = folder.PathOf(name);
    if (!contents.empty()) contents += ' ';
    if (fs::is_directory(path)) {
      contents += name + "/" + (fs::is_empty(path) ? "" : "...");
    } else if (name == "bands.txt") {
      contents += name;
    } else {
      const std::string bytes = folder.Read(name);
      contents += name + "=" + (bytes.size() == kTableSize ? "new" : bytes);
    }
  }
  return contents;
}

struct FolderFault {
  const char* name;
  std::function<void(const ScratchFolder&)> make;  // the plan and what stands in the way
  RunOptions options;
  std::string message;
  std::string contents;  // after the run, as Contents gives it
};

void PrintTo(const FolderFault& fault, std::ostream* out) { *out << fault.name; }

RunOptions WithFileSizeLimit(long bytes) {
  RunOptions options;
  options.file_size_limit = bytes;
  return options;
}

class FolderFaultTest : public testing::TestWithParam<FolderFault> {};

// Each fault gives its report and exit 1; a table is complete or as it was, and no
// temporary file stays.
TEST_P(FolderFaultTest, ReportsAndKeepsEveryTableWholeOrAsItWas) {
  const FolderFault& fault = GetParam();
  ScratchFolder folder;
  // Another user's run must reach the folder; the fault is in what it holds.
  if (fault.options.unprivileged) fs::permissions(folder.path(), fs::perms::all);
  fault.make(folder);
  ExpectFailure(folder, fault.options, fault.message);
  fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(Contents(folder), fault.contents);
}

void WritePlan(const ScratchFolder& folder) { folder.Write("bands.txt", kPlan); }

INSTANTIATE_TEST_SUITE_P(
    Faults, FolderFaultTest,
    testing::Values(
        FolderFault{"APlanThatIsAFolder",
                    [](const ScratchFolder& folder) {
                      fs::create_directory(folder.PathOf("bands.txt"));
                    },
                    {}, "File access denied.", "bands.txt/"},
        FolderFault{"AnUnreadablePlan",
                    [](const ScratchFolder& folder) {
                      WritePlan(folder);
                      fs::permissions(folder.PathOf("bands.txt"), fs::perms::none);
                    },
                    Unprivileged(), "File access denied.", "bands.txt"},
        FolderFault{"AFolderWhereMidIncBelongs",
                    [](const ScratchFolder& folder) {
                      WritePlan(folder);
                      folder.Write("max.inc", "old");
                      fs::create_directory(folder.PathOf("mid.inc"));
                    },
                    {}, "File access denied.", "bands.txt max.inc=old mid.inc/"},
        FolderFault{"AReadOnlyFolder",
                    [](const ScratchFolder& folder) {
                      WritePlan(folder);
                      fs::permissions(folder.path(), fs::perms(0555));
                    },
                    Unprivileged(), "File access denied.", "bands.txt"},
        FolderFault{"AReadOnlyTableIsNotReplaced",
                    [](const ScratchFolder& folder) {
                      WritePlan(folder);
                      folder.Write("min.inc", "old");
                      fs::permissions(folder.PathOf("min.inc"), fs::perms(0444));
                    },
                    Unprivileged(), "File access denied.", "bands.txt min.inc=old"},
        // With SIGXFSZ at its default, a file-size limit would kill the run without a report.
        FolderFault{"AFileSizeLimit",
                    [](const ScratchFolder& folder) {
                      WritePlan(folder);
                      folder.Write("min.inc", "old");
                    },
                    WithFileSizeLimit(1000), "I/O error " + std::to_string(EFBIG) + ".",
                    "bands.txt min.inc=old"}),
    [](const testing::TestParamInfo<FolderFault>& fault) { return fault.param.name; });

// A number field is not kept whole: one larger than the memory allowed is read to its end
// and ends in the overflow its digits give, not in running out of memory.
TEST(FaultTest, ANumberFieldLargerThanMemoryIsRead) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "not under the address sanitizer, which reserves more address space than any "
                  "memory limit allows";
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

// A run started without standard input, output or error has them on /dev/null, so no file it
// opens becomes one of them: the report and the diagnostics never land in a table. A table
// linked to the closed stream, which the system resolves to the run's own, goes nowhere.
TEST(FaultTest, ClosedStandardStreamsAreOpenedOnDevNull) {
  const struct {
    const char* link;
    bool close_stdin, close_stdout, close_stderr;
  } cases[] = {
      {"/dev/stdin", true, false, false},
      {"/dev/stdout", false, true, false},
      {"/dev/stderr", false, false, true},
      {"/dev/stdout", true, true, true},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    fs::create_symlink(c.link, folder.PathOf("min.inc"));
    RunOptions options;
    options.close_stdin = c.close_stdin;
    options.close_stdout = c.close_stdout;
    options.close_stderr = c.close_stderr;
    SCOPED_TRACE(c.link);
    ExpectSuccess(folder, options);
    EXPECT_TRUE(fs::is_symlink(folder.PathOf("min.inc")));
    EXPECT_EQ(folder.Read("mid.inc").size(), kTableSize);
  }
}

// Installed setuid or setgid, the program would write with rights its user lacks: it refuses
// to run, writes nothing, and says why in one line.
TEST(FaultTest, ASetuidOrSetgidStartRefusesToRun) {
  REQUIRE_ROOT();
  const struct {
    const char* why;
    fs::perms program_mode;
    fs::perms folder_mode;  // root's folder, which only the borrowed rights may write
  } cases[] = {
      {"setuid root", fs::perms(04755), fs::perms(0755)},
      {"setgid root", fs::perms(02755), fs::perms(0775)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker cannot end a process started setgid, and fails it.
    if ((c.program_mode & fs::perms::set_gid) != fs::perms::none) continue;
#endif
    ScratchFolder bin;
    fs::permissions(bin.path(), fs::perms(0755));
    fs::copy_file(VFOTABLES_PATH, bin.PathOf("vfotables"));
    ASSERT_EQ(chown(bin.PathOf("vfotables").c_str(), 0, 0), 0);
    fs::permissions(bin.PathOf("vfotables"), c.program_mode);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    fs::permissions(folder.path(), c.folder_mode);
    RunOptions options = Unprivileged();
    options.program = bin.PathOf("vfotables");
    const RunResult run = RunProgram(folder.path(), options);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(std::regex_match(run.err, std::regex("vfotables: [^\n]*setuid[^\n]*\n")))
        << run.err;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"bands.txt"});
  }
}

// Whether this system lets a test run the program without /proc, where the temporary files
// have names from the start.
[[maybe_unused]] bool CanHideProc() {
  ScratchFolder folder;
  RunOptions options;
  options.without_proc = true;
  return geteuid() == 0 && RunProgram(folder.path(), options).exit_status != 124;
}

// Ended at a random moment of its run by a signal whose default action ends it, the program
// leaves all three tables old or all three complete, ends by that signal itself, and leaves
// no temporary file: tables it renames into place, tables it writes in place (here,
// hard-linked ones), and, without /proc, tables it writes to a file named from the start.
TEST(FaultTest, ASignalAtAnyMomentLeavesNothingBehind) {
  const int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGALRM, SIGUSR1};
  const struct {
    const char* why;
    bool linked;
    bool without_proc;
    int rounds;
  } cases[] = {
      {"renamed into place", false, false, 300},
      {"hard-linked, written in place", true, false, 300},
      {"without /proc, named from the start", false, true, 300},
  };
  // Without /proc a sanitizer reads no options, and its leak checker fails a run that ends.
#if defined(__SANITIZE_ADDRESS__)
  const bool can_hide_proc = false;
#else
  const bool can_hide_proc = CanHideProc();
#endif
  std::mt19937 random(20261215);  // seeded, so that a failing round comes back
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.without_proc && !can_hide_proc) {
      std::cout << "skipped: " << c.why
                << " needs root, mount namespaces and a build without the address "
                   "sanitizer\n";
      continue;
    }
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    for (int round = 0; round < c.rounds; ++round) {
      for (const char* table : kTables) {
        folder.Write(table, "old");
        if (c.linked && !folder.Exists(std::string("link-") + table)) {
          fs::create_hard_link(folder.PathOf(table), folder.PathOf(std::string("link-") + table));
        }
      }
      RunOptions options;
      options.without_proc = c.without_proc;
      options.kill_signal = kSignals[static_cast<std::size_t>(round) % std::size(kSignals)];
      options.kill_after_microseconds = std::uniform_int_distribution<int>(0, 3000)(random);
      const RunResult run = RunProgram(folder.path(), options);
      SCOPED_TRACE(std::string(strsignal(options.kill_signal)) + " after " +
                   std::to_string(options.kill_after_microseconds) + " us");
      ASSERT_TRUE(run.exit_status == 0 || run.signal == options.kill_signal)
          << "exit " << run.exit_status << ", signal " << run.signal;
      ASSERT_EQ(HiddenNames(folder), std::vector<std::string>{});
      const bool made = folder.Read("min.inc").size() == kTableSize;
      for (const char* table : kTables) {
        ASSERT_EQ(folder.Read(table).size(), made ? kTableSize : 3u) << table << ": all or none";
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
  if (!kLinuxFeatures)
    GTEST_SKIP()
        << "needs the Linux build (VFO_LINUX_FEATURES on), which keeps extended attributes";
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  if (setxattr(folder.PathOf("min.inc").c_str(), "user.origin", "firmware", 8, 0) != 0) {
    GTEST_SKIP() << "needs extended attributes on the file system of /tmp (or $TMPDIR)";
  }
  ExpectSuccess(folder);
  char value[16] = {};
  EXPECT_EQ(getxattr(folder.PathOf("min.inc").c_str(), "user.origin", value, sizeof value), 8);
  EXPECT_EQ(folder.Read("min.inc").size(), kTableSize);
}

// The access list a folder hands to every new file must not reach a table that had none:
// here it would let another user write it.
TEST(IncludeFileTest, AFoldersDefaultAccessListDoesNotReachAnOldTable) {
  if (!kLinuxFeatures)
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which keeps access lists";
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  fs::permissions(folder.PathOf("min.inc"), fs::perms(0660));
  // user::rw-, user:nobody:rw-, group::r--, mask::rw-, other::---, as the system stores it.
  std::string acl;
  const auto add32 = [&acl](std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) acl += static_cast<char>(value >> shift & 0xff);
  };
  const auto entry = [&](std::uint32_t tag, std::uint32_t permissions, std::uint32_t id) {
    add32(tag | permissions << 16);
    add32(id);
  };
  add32(2);
  entry(0x01, 6, ~0u);
  entry(0x02, 6, kNobody);
  entry(0x04, 4, ~0u);
  entry(0x10, 6, ~0u);
  entry(0x20, 0, ~0u);
  if (setxattr(folder.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "needs access lists (ACLs) on the file system of /tmp (or $TMPDIR)";
  }
  ExpectSuccess(folder);
  EXPECT_LT(getxattr(folder.PathOf("min.inc").c_str(), "system.posix_acl_access", nullptr, 0), 0)
      << "the table carries an access list";
  EXPECT_EQ(StatusOf(folder.PathOf("min.inc")).st_mode & 07777, 0660u);
  EXPECT_EQ(folder.Read("min.inc").size(), kTableSize);
}

// What chattr sets, and a quota project, stay with a table; file systems that have none of
// them skip their case.
TEST(IncludeFileTest, InodeFlagsAndProjectStay) {
  if (!kLinuxFeatures)
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which keeps inode flags";
  const struct {
    const char* table;
    const char* why;
    int flag;           // set with FS_IOC_SETFLAGS, or 0
    unsigned project;   // set with FS_IOC_FSSETXATTR, or 0
  } cases[] = {
      {"min.inc", "no dump (chattr +d)", FS_NODUMP_FL, 0},
      {"mid.inc", "synchronous writes (chattr +S)", FS_SYNC_FL, 0},
      {"max.inc", "no access times (chattr +A)", FS_NOATIME_FL, 0},
      {"min.inc", "a quota project", 0, 42},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    folder.Write(c.table, "old");
    const int fd = open(folder.PathOf(c.table).c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    struct fsxattr attributes {};
    const bool set = c.flag != 0 ? ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                                       (flags |= c.flag, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                                 : ioctl(fd, FS_IOC_FSGETXATTR, &attributes) == 0 &&
                                       (attributes.fsx_projid = c.project,
                                        ioctl(fd, FS_IOC_FSSETXATTR, &attributes) == 0);
    close(fd);
    if (!set) {
      std::cout << "skipped, the file system of /tmp (or $TMPDIR) does not have it: " << c.why
                << "\n";
      continue;
    }
    ExpectSuccess(folder);
    EXPECT_EQ(folder.Read(c.table).size(), kTableSize);
    const int after = open(folder.PathOf(c.table).c_str(), O_RDONLY);
    ASSERT_GE(after, 0);
    if (c.flag != 0) {
      ASSERT_EQ(ioctl(after, FS_IOC_GETFLAGS, &flags), 0);
      EXPECT_NE(flags & c.flag, 0);
    } else {
      ASSERT_EQ(ioctl(after, FS_IOC_FSGETXATTR, &attributes), 0);
      EXPECT_EQ(attributes.fsx_projid, c.project);
    }
    close(after);
  }
}

// A write that may block forever (a FIFO nobody reads) is not shielded from the signals that
// end a run: each ends it, by itself, and leaves no temporary file.
TEST(IncludeFileTest, ASignalEndsARunBlockedOnAFullFifo) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    ASSERT_EQ(mkfifo(folder.PathOf("mid.inc").c_str(), 0666), 0);
    // A reader that never reads, and a pipe already full.
    const int fifo = open(folder.PathOf("mid.inc").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fifo, 0);
    const std::string block(4096, 'x');
    while (write(fifo, block.data(), block.size()) > 0) {
    }
    RunOptions options;
    options.kill_after_microseconds = 200000;
    options.kill_signal = signal_number;
    const RunResult run = RunProgram(folder.path(), options);
    close(fifo);
    EXPECT_EQ(run.signal, signal_number) << "SIGKILL: the run outlived its signal";
    EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
  }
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
    GTEST_SKIP() << "needs bind mounts, which this system or container does not allow";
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
