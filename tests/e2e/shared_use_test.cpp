// The program on a machine it shares with other users and processes: links and locks they
// may leave, folders they may write, names like its own, and the run as PID 1 of a container.
// Every table stays as it was unless the run succeeds, and nothing of anyone else's is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "e2e/posix/lock_holder.h"
#include "e2e/posix/traced_run.h"
#include "e2e/run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char kPlan[] = "clock=100000 kHz\noffset=9000 kHz\n+\n3500\n3650\n3800\n";
constexpr std::size_t kTableSize = 1147;
const char* const kTables[] = {"min.inc", "mid.inc", "max.inc"};
constexpr bool kLinuxFeatures = VFO_LINUX_FEATURES;

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user"

std::string Message(const RunResult& run) {
  std::smatch match;
  const std::regex report("Exception EInOutError in module vfotables at [0-9A-F]{8}\\.\n(.*)\r\n");
  if (std::regex_match(run.out, match, report)) return match[1].str();
  return "unexpected: exit " + std::to_string(run.exit_status) + ", signal " +
         std::to_string(run.signal) + ", out '" + run.out + "', err '" + run.err + "'";
}

std::vector<std::string> HiddenNames(const ScratchFolder& folder) {
  std::vector<std::string> hidden;
  for (const std::string& name : folder.Names()) {
    if (name.front() == '.') hidden.push_back(name);
  }
  return hidden;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// One file behind two table names would end up holding the last table only, and a table that
// is the plan would take the plan's place: the run refuses before it writes anything, and
// names both.
TEST(SharedUseTest, OneFileBehindSeveralTablesIsRefused) {
  const struct {
    const char* why;
    const char* first;   // the name the diagnostic compares with
    const char* second;  // the name refused
    void (*arrange)(const ScratchFolder&);
  } cases[] = {
      {"three hard links of one file", "min.inc", "mid.inc",
       [](const ScratchFolder& folder) {
         fs::create_hard_link(folder.PathOf("min.inc"), folder.PathOf("mid.inc"));
         fs::create_hard_link(folder.PathOf("min.inc"), folder.PathOf("max.inc"));
       }},
      {"max.inc a hard link of min.inc", "min.inc", "max.inc",
       [](const ScratchFolder& folder) {
         folder.Write("mid.inc", "old");
         fs::create_hard_link(folder.PathOf("min.inc"), folder.PathOf("max.inc"));
       }},
      {"mid.inc a link to max.inc", "mid.inc", "max.inc",
       [](const ScratchFolder& folder) {
         folder.Write("max.inc", "old");
         fs::create_symlink("max.inc", folder.PathOf("mid.inc"));
       }},
      {"min.inc a link to where mid.inc would be made", "min.inc", "mid.inc",
       [](const ScratchFolder& folder) {
         fs::remove(folder.PathOf("min.inc"));
         fs::create_symlink("./mid.inc", folder.PathOf("min.inc"));
       }},
      // The plan read, then a table written over it: the plan lost.
      {"min.inc a link to the plan", "bands.txt", "min.inc",
       [](const ScratchFolder& folder) {
         fs::remove(folder.PathOf("min.inc"));
         fs::create_symlink("bands.txt", folder.PathOf("min.inc"));
       }},
      {"max.inc a hard link of the plan", "bands.txt", "max.inc",
       [](const ScratchFolder& folder) {
         fs::create_hard_link(folder.PathOf("bands.txt"), folder.PathOf("max.inc"));
       }},
      {"both links to one file in another folder", "min.inc", "max.inc",
       [](const ScratchFolder& folder) {
         fs::create_directory(folder.PathOf("firmware"));
         folder.Write("firmware/table.inc", "old");
         fs::remove(folder.PathOf("min.inc"));
         fs::create_symlink("firmware/table.inc", folder.PathOf("min.inc"));
         fs::create_symlink("./firmware/table.inc", folder.PathOf("max.inc"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    folder.Write("min.inc", "old");
    c.arrange(folder);
    std::vector<std::string> before;
    for (const std::string& name : folder.Names()) {
      if (fs::is_regular_file(folder.PathOf(name))) before.push_back(name + ": " + folder.Read(name));
    }
    const RunResult run = RunProgram(folder.path());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(Message(run), "I/O error " + std::to_string(EINVAL) + ".");
    EXPECT_TRUE(Contains(run.err, std::string(c.second) + ": error: the same file as " + c.first))
        << run.err;
    std::vector<std::string> after;
    for (const std::string& name : folder.Names()) {
      if (fs::is_regular_file(folder.PathOf(name))) after.push_back(name + ": " + folder.Read(name));
    }
    EXPECT_EQ(after, before) << "nothing written, nothing made";
  }
}

// In a folder other users may write, a link there may be theirs, put there to have this run
// write where they may not: a hard link made while fs.protected_hardlinks was off, a symbolic
// link anywhere fs.protected_symlinks does not reach (off, or a folder that is not sticky).
// The run follows the kernel's rules whatever those settings: it refuses another user's
// symbolic link (but the folder owner's), and a hard-linked file those users may not write
// themselves. In a folder of one's own, links work as ever.
TEST(SharedUseTest, LinksOthersMayHavePutInASharedFolder) {
  REQUIRE_ROOT();
  enum class Link { kHard, kSymbolic };
  const struct {
    const char* why;
    fs::perms folder_mode;
    uid_t folder_owner;
    Link link;
    uid_t link_owner;     // of a symbolic link
    fs::perms file_mode;  // of the file outside, root's
    bool refused;
  } cases[] = {
      {"a hard link to a root-only file, sticky shared folder", fs::perms(01777), 0, Link::kHard,
       0, fs::perms(0600), true},
      {"a hard link to a root-only file, group folder", fs::perms(0770), 0, Link::kHard, 0,
       fs::perms(0600), true},
      {"another user's link, sticky shared folder", fs::perms(01777), 0, Link::kSymbolic,
       kNobody, fs::perms(0600), true},
      {"another user's link, shared folder without the sticky bit", fs::perms(0777), 0,
       Link::kSymbolic, kNobody, fs::perms(0600), true},
      {"another user's link, group folder", fs::perms(02770), 0, Link::kSymbolic, kNobody,
       fs::perms(0600), true},
      {"the run's own link, sticky shared folder", fs::perms(01777), 0, Link::kSymbolic, 0,
       fs::perms(0600), false},
      {"the folder owner's link, sticky shared folder", fs::perms(01777), kNobody,
       Link::kSymbolic, kNobody, fs::perms(0600), false},
      {"a hard link to a file every user may write anyway", fs::perms(01777), 0, Link::kHard, 0,
       fs::perms(0666), false},
      {"a hard link in a folder of one's own", fs::perms(0755), 0, Link::kHard, 0,
       fs::perms(0600), false},
      {"another user's link in a folder of one's own", fs::perms(0755), 0, Link::kSymbolic,
       kNobody, fs::perms(0600), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder outside;
    outside.Write("important.conf", "root only");
    fs::permissions(outside.PathOf("important.conf"), c.file_mode);
    ScratchFolder shared;
    shared.Write("bands.txt", kPlan);
    ASSERT_EQ(chown(shared.path().c_str(), c.folder_owner, kNobody), 0);
    fs::permissions(shared.path(), c.folder_mode);
    const std::string important = outside.PathOf("important.conf");
    if (c.link == Link::kHard) {
      fs::create_hard_link(important, shared.PathOf("min.inc"));
    } else {
      fs::create_symlink(important, shared.PathOf("min.inc"));
      ASSERT_EQ(lchown(shared.PathOf("min.inc").c_str(), c.link_owner, kNobody), 0);
    }
    const RunResult run = RunProgram(shared.path());
    if (c.refused) {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_EQ(Message(run), "File access denied.");
      EXPECT_TRUE(Contains(run.err, "min.inc: error: a ")) << run.err;
      EXPECT_EQ(outside.Read("important.conf"), "root only");
      EXPECT_FALSE(shared.Exists("mid.inc")) << "refused before any table is made";
    } else {
      EXPECT_EQ(run.exit_status, 0) << Message(run);
      EXPECT_EQ(outside.Read("important.conf").size(), kTableSize);
    }
    EXPECT_EQ(HiddenNames(shared), std::vector<std::string>{});
  }
}

// A folder one may write but not read cannot be opened to flush it: the run finds that out
// before replacing anything, makes all three tables, and says once what it could not flush.
TEST(SharedUseTest, AFolderOneMayWriteButNotRead) {
  REQUIRE_ROOT();
  const struct {
    const char* why;
    fs::perms mode;
    uid_t owner;
  } cases[] = {
      {"the user's own folder, 0300", fs::perms(0300), kNobody},
      {"a drop folder, 1733", fs::perms(01733), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    fs::permissions(folder.PathOf("bands.txt"), fs::perms(0644));
    ASSERT_EQ(chown(folder.path().c_str(), c.owner, kNobody), 0);
    fs::permissions(folder.path(), c.mode);
    RunOptions options;
    options.unprivileged = true;
    for (const char* round : {"first run", "second run, the tables there"}) {
      SCOPED_TRACE(round);
      const RunResult run = RunProgram(folder.path(), options);
      EXPECT_EQ(run.exit_status, 0) << Message(run);
      EXPECT_EQ(Count(run.err, "could not be flushed"), 1u) << run.err;
      for (const char* table : kTables) EXPECT_EQ(folder.Read(table).size(), kTableSize) << table;
      EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
    }
  }
}

// The access list a folder gives every new file, in the form the system stores it:
// user::rw-, user:nobody:rw-, group::r--, mask::rw-, other::---.
std::string DefaultAccessList() {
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
  return acl;
}

std::string AccessListOf(const std::string& path) {
  std::string acl(256, '\0');
  const ssize_t size = getxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size());
  acl.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
  return acl;
}

// A new table made where the file has a name from the start (no /proc, as in a bare chroot)
// gets what any new file gets there, as `touch` makes it: the folder's default access list
// in place of the umask.
TEST(SharedUseTest, ANewTableNamedFromTheStartGetsWhatAnyNewFileGets) {
  REQUIRE_ROOT();
  if (!kLinuxFeatures)
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which names a temporary file "
                    "only when it is whole";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP()
      << "not under the address sanitizer: without /proc it reads no options, and its leak "
         "checker fails the run";
#endif
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  const std::string acl = DefaultAccessList();
  if (setxattr(folder.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "needs access lists (ACLs) on the file system of /tmp (or $TMPDIR)";
  }
  const mode_t umask_before = umask(022);
  close(open(folder.PathOf("touched").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  RunOptions options;
  options.without_proc = true;
  const RunResult run = RunProgram(folder.path(), options);
  umask(umask_before);
  if (run.exit_status == 124)
    GTEST_SKIP() << "needs mount namespaces, which this system or container does not allow";
  ASSERT_EQ(run.exit_status, 0) << Message(run);
  struct stat touched;
  struct stat table;
  ASSERT_EQ(stat(folder.PathOf("touched").c_str(), &touched), 0);
  ASSERT_EQ(stat(folder.PathOf("min.inc").c_str(), &table), 0);
  EXPECT_EQ(table.st_mode & 07777, touched.st_mode & 07777) << "rw-rw---- as touch makes it";
  EXPECT_EQ(AccessListOf(folder.PathOf("min.inc")), AccessListOf(folder.PathOf("touched")));
}

// Runs the program in folder; at the first system call of number call_number it is sent
// signal_number, which the system delivers as that call returns. Returns the wait status, or
// -1 where the system does not let a test trace a program.
int RunSignalledAtCall(const std::string& folder, long call_number, int signal_number,
                       const std::function<void(pid_t)>& before_start) {
  bool sent = false;
  return RunTraced(folder, before_start, [&](pid_t run, const SystemCall& call, bool returned) {
    if (returned || sent || call.number != call_number) return;
    kill(run, signal_number);
    sent = true;
  });
}

// Another user's file with the name the run's temporary file would take first, and SIGTERM
// as the run tries that name: the name is not the run's, so the signal must not remove it.
TEST(SharedUseTest, ASignalRemovesOnlyWhatTheRunMade) {
  REQUIRE_ROOT();
  if (!kLinuxFeatures)
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which names its "
                    "temporary files with O_EXCL only";
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::permissions(folder.path(), fs::perms(01777));
  std::string decoy;
  const int status = RunSignalledAtCall(folder.path(), SYS_linkat, SIGTERM, [&](pid_t run) {
    decoy = ".min.inc." + std::to_string(run) + ".0";
    folder.Write(decoy, "another user's");
    ASSERT_EQ(chown(folder.PathOf(decoy).c_str(), kNobody, kNobody), 0);
  });
  if (status == -1)
    GTEST_SKIP()
        << "needs the tracing of programs (ptrace), which this system or container does not allow";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  ASSERT_TRUE(folder.Exists(decoy)) << "another user's file removed";
  EXPECT_EQ(folder.Read(decoy), "another user's");
  EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{decoy});
}

// A table written in place (a hard link, or reached through a symbolic link) that another
// process holds locked: the run says so within about a second, naming the process, and waits
// only so long; Ctrl-C ends the wait at once. Every table stays as it was.
TEST(SharedUseTest, ALockedTableIsWaitedForOnlySoLong) {
  const struct {
    const char* why;
    bool symbolic;
    int interrupt_after_microseconds;  // Ctrl-C then, or -1 to wait it out
  } cases[] = {
      {"a hard link, Ctrl-C after 1.5 s", false, 1500000},
      {"a symbolic link, waited out", true, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    fs::create_directory(folder.PathOf("firmware"));
    folder.Write("firmware/min.inc", "old");
    for (const char* table : {"mid.inc", "max.inc"}) folder.Write(table, "old");
    if (c.symbolic) {
      fs::create_symlink("firmware/min.inc", folder.PathOf("min.inc"));
    } else {
      fs::create_hard_link(folder.PathOf("firmware/min.inc"), folder.PathOf("min.inc"));
    }
    const LockHolder holder(folder.PathOf("firmware/min.inc"));
    ASSERT_TRUE(holder.locked());
    RunOptions options;
    options.kill_after_microseconds = c.interrupt_after_microseconds;
    options.kill_signal = SIGINT;
    const RunResult run = RunProgram(folder.path(), options);
    const std::string notice = "min.inc: warning: process " + std::to_string(holder.pid()) +
                               " holds a lock on this file";
    EXPECT_EQ(run.err.rfind(notice, 0), 0u) << run.err;
    if (c.interrupt_after_microseconds >= 0) {
      EXPECT_EQ(run.signal, SIGINT) << "exit " << run.exit_status;
    } else {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_EQ(Message(run), "I/O error " + std::to_string(EAGAIN) + ".");
      EXPECT_TRUE(Contains(run.err, "min.inc: error: process " + std::to_string(holder.pid()) +
                                        " still holds a lock on this file"))
          << run.err;
    }
    EXPECT_EQ(folder.Read("firmware/min.inc"), "old");
    for (const char* table : {"mid.inc", "max.inc"}) EXPECT_EQ(folder.Read(table), "old");
    EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
  }
}

// As PID 1 of a container the system drops every signal the run leaves at its default action.
// The run still ends on SIGTERM, SIGINT, SIGHUP and SIGQUIT, at any moment, with the status a
// shell gives a process that signal ended, each table old or complete, nothing left behind.
TEST(SharedUseTest, AsPidOneASignalStillEndsTheRun) {
  REQUIRE_ROOT();
  {
    ScratchFolder probe;
    RunOptions options;
    options.as_pid_one = true;
    if (RunProgram(probe.path(), options).exit_status == 124) {
      GTEST_SKIP() << "needs PID namespaces, which this system or container does not allow";
    }
  }
  const int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  // Blocked on a FIFO nobody reads: a signal at any ordinary moment of a run.
  for (const int signal_number : kSignals) {
    SCOPED_TRACE(strsignal(signal_number));
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    ASSERT_EQ(mkfifo(folder.PathOf("mid.inc").c_str(), 0666), 0);
    const int fifo = open(folder.PathOf("mid.inc").c_str(), O_RDWR | O_NONBLOCK);
    const std::string block(4096, 'x');
    while (write(fifo, block.data(), block.size()) > 0) {
    }
    RunOptions options;
    options.as_pid_one = true;
    options.kill_after_microseconds = 200000;
    options.kill_signal = signal_number;
    const RunResult run = RunProgram(folder.path(), options);
    close(fifo);
    EXPECT_EQ(run.exit_status, 128 + signal_number) << "signal " << run.signal;
  }
  // A signal at a random moment of a run, 300 times.
  std::mt19937 random(20261216);
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  for (int round = 0; round < 300; ++round) {
    for (const char* table : kTables) folder.Write(table, "old");
    RunOptions options;
    options.as_pid_one = true;
    options.kill_signal = kSignals[round % 4];
    options.kill_after_microseconds = std::uniform_int_distribution<int>(0, 4000)(random);
    const RunResult run = RunProgram(folder.path(), options);
    SCOPED_TRACE(std::string(strsignal(options.kill_signal)) + " after " +
                 std::to_string(options.kill_after_microseconds) + " us");
    ASSERT_TRUE(run.exit_status == 0 || run.exit_status == 128 + options.kill_signal)
        << "exit " << run.exit_status << ", signal " << run.signal;
    ASSERT_EQ(HiddenNames(folder), std::vector<std::string>{});
    const bool made = folder.Read("min.inc").size() == kTableSize;
    for (const char* table : kTables) {
      ASSERT_EQ(folder.Read(table).size(), made ? kTableSize : 3u) << table << ": all or none";
    }
  }
}

}  // namespace
