// The promises of a run hold for every kind of table, not only an ordinary file of the
// folder: a table written in place, one that leads to a stream of the run's own, one reached
// through a path the system makes up (/proc/self/fd), one the run may not rename over.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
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


// Everything that can refuse a table is found while the new texts are prepared: whatever the
// run then says, no table was replaced before it.

// A file bind mount (as a container's volume is) that another process holds locked: found
// to be a mount point, and so written in place and waited for, before any table is
// replaced. Ctrl-C ends the wait at once, and a wait run out says, truly, that no table was
// changed. Where the system cannot tell a mount point (the POSIX build), only its rename finds
// it, after the tables before it: the lock is then refused at once, never waited for with the
// signals held, and the run does not say that no table was changed.
TEST(TableKindsTest, ALockedMountPointIsFoundBeforeAnyTableIsReplaced) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to bind-mount a file";
  const struct {
    const char* why;
    int interrupt_after_microseconds;  // Ctrl-C then, or -1 to wait it out
  } cases[] = {{"Ctrl-C after 1.5 s", 1500000}, {"waited out", -1}};
  for (const auto& c : cases) {
    if (!kLinuxFeatures && c.interrupt_after_microseconds >= 0) continue;
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    for (const char* table : kTables) folder.Write(table, "old");
    folder.Write("volume", "old");
    if (mount(folder.PathOf("volume").c_str(), folder.PathOf("max.inc").c_str(), nullptr,
              MS_BIND, nullptr) != 0) {
      GTEST_SKIP() << "needs bind mounts, which this system or container does not allow";
    }
    RunResult run;
    {
      const LockHolder holder(folder.PathOf("max.inc"));
      ASSERT_TRUE(holder.locked());
      RunOptions options;
      options.kill_after_microseconds = c.interrupt_after_microseconds;
      options.kill_signal = SIGINT;
      run = RunProgram(folder.path(), options);
    }
    umount2(folder.PathOf("max.inc").c_str(), MNT_DETACH);
    EXPECT_EQ(folder.Read("volume"), "old");
    EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
    if (!kLinuxFeatures) {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_TRUE(Contains(run.err, "found only as the tables were being replaced")) << run.err;
      EXPECT_FALSE(Contains(run.err, "no table was changed")) << run.err;
      continue;
    }
    EXPECT_TRUE(Contains(run.err, "max.inc: warning: process ")) << run.err;
    if (c.interrupt_after_microseconds >= 0) {
      EXPECT_EQ(run.signal, SIGINT) << "exit " << run.exit_status;
    } else {
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_TRUE(Contains(run.err, "seconds; no table was changed")) << run.err;
    }
    for (const char* table : {"min.inc", "mid.inc"}) EXPECT_EQ(folder.Read(table), "old") << table;
  }
}

// A table written in place on a file system without room for it: the room is reserved before
// any table is replaced, so a full disk leaves all three as they were, not two new ones and an
// empty third.
TEST(TableKindsTest, NoRoomForATableWrittenInPlaceLeavesEveryTable) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  if (!kLinuxFeatures) {
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which reserves the room "
                    "(fallocate); elsewhere a full disk is found as the table is written";
  }
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  for (const char* table : {"min.inc", "mid.inc"}) folder.Write(table, "old");
  fs::create_directory(folder.PathOf("firmware"));
  if (mount("tmpfs", folder.PathOf("firmware").c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "needs mounts of tmpfs, which this system or container does not allow";
  }
  folder.Write("firmware/max.inc", "");
  // The rest of the file system taken, to the last block.
  const int filler = open(folder.PathOf("firmware/filler").c_str(), O_WRONLY | O_CREAT, 0600);
  const std::string block(4096, 'x');
  while (write(filler, block.data(), block.size()) > 0) {
  }
  while (write(filler, block.data(), 1) > 0) {
  }
  close(filler);
  fs::create_symlink("firmware/max.inc", folder.PathOf("max.inc"));
  const RunResult run = RunProgram(folder.path());
  const std::string max = folder.Read("firmware/max.inc");
  umount2(folder.PathOf("firmware").c_str(), MNT_DETACH);
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "max.inc: error: ")) << run.err;
  for (const char* table : {"min.inc", "mid.inc"}) EXPECT_EQ(folder.Read(table), "old") << table;
  EXPECT_EQ(max, "");
  EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
}

// A link that leads nowhere yet makes its file, which a refusal of another table takes back:
// no empty table is left in the folder the link leads to.
TEST(TableKindsTest, AFileMadeThroughALinkIsRemovedWhenTheRunFails) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("mid.inc", "old");
  fs::create_directory(folder.PathOf("firmware"));
  fs::create_symlink("firmware/min.inc", folder.PathOf("min.inc"));
  fs::create_directory(folder.PathOf("max.inc"));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "max.inc: error: ")) << run.err;
  EXPECT_FALSE(folder.Exists("firmware/min.inc")) << "an empty table left behind";
  EXPECT_TRUE(fs::is_symlink(folder.PathOf("min.inc")));
  EXPECT_EQ(folder.Read("mid.inc"), "old");
  EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
}

// Sets or clears chattr's append-only flag of a folder; false where the file system has none.
bool SetAppendOnly(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  const bool set = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL,
                    ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) close(fd);
  return set;
}

// A folder that keeps every name it is given (chattr +a) takes new names but no rename over
// a table nor a removal: its tables are written in place, a new table there is refused before
// anything is written, and no temporary file is left behind.
TEST(TableKindsTest, AFolderThatKeepsEveryNameIsWrittenInPlaceOrRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make a folder append-only";
  if (!kLinuxFeatures) {
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which sees inode flags";
  }
  const struct {
    const char* why;
    const char* absent;  // a table not there before, or nullptr
    bool through_link;   // max.inc a link to firmware/max.inc, firmware append-only
  } cases[] = {
      {"every table there", nullptr, false},
      {"max.inc new", "max.inc", false},
      {"max.inc a link to a new file in an append-only folder", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("bands.txt", kPlan);
    for (const char* table : kTables) {
      if (c.absent == nullptr || std::string(c.absent) != table) folder.Write(table, "old");
    }
    std::string kept = folder.path();
    if (c.through_link) {
      fs::remove(folder.PathOf("max.inc"));
      fs::create_directory(folder.PathOf("firmware"));
      fs::create_symlink("firmware/max.inc", folder.PathOf("max.inc"));
      kept = folder.PathOf("firmware");
    }
    if (!SetAppendOnly(kept, true)) {
      GTEST_SKIP() << "needs append-only folders (chattr +a) on the file system of /tmp";
    }
    const RunResult run = RunProgram(folder.path());
    SetAppendOnly(kept, false);
    const bool refused = c.absent != nullptr || c.through_link;
    EXPECT_EQ(run.exit_status, refused ? 1 : 0) << run.err;
    for (const char* table : {"min.inc", "mid.inc"}) {
      EXPECT_EQ(folder.Read(table).size(), refused ? 3u : kTableSize) << table;
    }
    if (c.through_link) {
      EXPECT_FALSE(folder.Exists("firmware/max.inc"));
    } else if (c.absent != nullptr) {
      EXPECT_FALSE(folder.Exists("max.inc"));
    } else {
      EXPECT_EQ(folder.Read("max.inc").size(), kTableSize);
    }
    if (refused) {
      EXPECT_TRUE(Contains(run.err, "max.inc: error: ")) << run.err;
    }
    EXPECT_EQ(HiddenNames(folder), std::vector<std::string>{});
  }
}

// Under `unshare --user --map-root-user`, as rootless containers run, every owner the
// namespace has no name for reads as one user: another user's link in their own 0777 folder
// looks like the folder owner's. It is not followed, and the root-only file it leads to stays
// as it was.
TEST(TableKindsTest, ALinkOfAnOwnerTheNamespaceCannotNameIsNotFollowed) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to make another user's folder and link";
  if (!kLinuxFeatures) {
    GTEST_SKIP() << "needs the Linux build (VFO_LINUX_FEATURES on), which knows the user every "
                    "unnamed owner reads as";
  }
  const std::string unshare = fs::exists("/usr/bin/unshare") ? "/usr/bin/unshare" : "/bin/unshare";
  RunOptions options;
  options.program = unshare;
  options.arguments = {"--user", "--map-root-user", "/bin/true"};
  {
    ScratchFolder probe;
    if (!fs::exists(unshare) || RunProgram(probe.path(), options).exit_status != 0) {
      GTEST_SKIP() << "needs user namespaces (unshare --user), which this system or container "
                      "does not allow";
    }
  }
  constexpr uid_t kAnotherUser = 4242;
  ScratchFolder outside;
  outside.Write("secret", "root's own");
  fs::permissions(outside.PathOf("secret"), fs::perms(0600));
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::permissions(folder.path(), fs::perms(0777));
  ASSERT_EQ(chown(folder.path().c_str(), kAnotherUser, kAnotherUser), 0);
  fs::create_symlink(outside.PathOf("secret"), folder.PathOf("max.inc"));
  ASSERT_EQ(lchown(folder.PathOf("max.inc").c_str(), kAnotherUser, kAnotherUser), 0);
  options.arguments = {"--user", "--map-root-user", VFOTABLES_PATH};
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(outside.Read("secret"), "root's own");
  EXPECT_EQ(run.exit_status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "max.inc: error: a symbolic link of an owner this user "
                                "namespace cannot name"))
      << run.err;
  for (const char* table : {"min.inc", "mid.inc"}) EXPECT_FALSE(folder.Exists(table));
}

// A warning that cannot be written (standard error a full pipe nobody reads) waits with the
// signals free: SIGTERM ends the run, which has replaced all three tables by then. The warning
// here is the one of a folder that may be written but not read, said after the renames.
TEST(TableKindsTest, AWarningToAFullPipeLetsASignalEndTheRun) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run as a user who may not read the folder";
  ScratchFolder reachable;
  fs::permissions(reachable.path(), fs::perms(0755));
  fs::copy_file(VFOTABLES_PATH, reachable.PathOf("vfotables"));
  const std::string program = reachable.PathOf("vfotables");
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  for (const std::string& name : {std::string(), std::string("/bands.txt")}) {
    ASSERT_EQ(chown((folder.path() + name).c_str(), kNobody, kNobody), 0);
  }
  fs::permissions(folder.path(), fs::perms(0300));
  int err[2];
  ASSERT_EQ(pipe(err), 0);
  fcntl(err[1], F_SETFL, O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(err[1], block.data(), block.size()) > 0) {
  }
  while (write(err[1], block.data(), 1) > 0) {
  }
  fcntl(err[1], F_SETFL, 0);
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(125);
    if (chdir(folder.path().c_str()) != 0) _exit(126);
    execl(program.c_str(), program.c_str(), nullptr);
    _exit(127);
  }
  close(err[1]);
  // The tables replaced, the run is at its warning.
  for (int waited = 0; waited < 10000; ++waited) {
    bool all = true;
    for (const char* table : kTables) all = all && ReadFile(folder.PathOf(table)).size() == kTableSize;
    if (all) break;
    usleep(1000);
  }
  usleep(200000);
  kill(child, SIGTERM);
  int status = 0;
  bool ended = false;
  for (int waited = 0; waited < 5000 && !ended; ++waited) {
    ended = waitpid(child, &status, WNOHANG) == child;
    if (!ended) usleep(1000);
  }
  if (!ended) {
    // Held up by the warning: read it, and the run goes on.
    char buffer[4096];
    while (!ended && read(err[0], buffer, sizeof buffer) > 0) {
      ended = waitpid(child, &status, WNOHANG) == child;
    }
    waitpid(child, &status, 0);
  }
  close(err[0]);
  EXPECT_TRUE(ended) << "SIGTERM waited for standard error to be read";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  fs::permissions(folder.path(), fs::perms(0700));
  for (const char* table : kTables) EXPECT_EQ(folder.Read(table).size(), kTableSize) << table;
}

// A plan missing in a folder of 100,000 names, `Bands.txt` among them: the whole folder is
// looked through, not only its first names.
TEST(TableKindsTest, ANearNameIsFoundInAFolderOfAnySize) {
  ScratchFolder folder;
  for (int i = 0; i < 100000; ++i) {
    const int fd = open(folder.PathOf("note" + std::to_string(i)).c_str(),
                        O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    close(fd);
  }
  folder.Write("Bands.txt", kPlan);
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(Contains(run.err, "there is 'Bands.txt' here, a name that differs only in case"))
      << run.err;
}

}  // namespace
