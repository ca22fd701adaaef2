// The program racing other processes: another user's links in a shared folder, and another
// run writing the same table at the same moment.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "e2e/run_program.h"
#include "golden_cases.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The program in folder, its output thrown away; returns its process id.
pid_t Start(const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl(VFOTABLES_PATH, VFOTABLES_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

int ExitStatusOf(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another user who, as fast as they can, puts links to files outside in place of the tables
// and takes them away again, until killed.
pid_t StartLinkingAsNobody(const std::string& folder, const std::string& outside_file,
                           const std::string& outside_new) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(125);
    const std::string min = folder + "/min.inc";
    const std::string mid = folder + "/mid.inc";
    for (;;) {
      symlink(outside_file.c_str(), min.c_str());
      symlink(outside_new.c_str(), mid.c_str());
      unlink(min.c_str());
      unlink(mid.c_str());
    }
  }
  return child;
}

// The races need hundreds of runs; a sanitizer build's program is too slow for that, and the
// native and generic builds run them.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_UNDER_SANITIZER() \
  GTEST_SKIP() << "not under the address sanitizer, too slow there for enough rounds"
#else
#define SKIP_UNDER_SANITIZER()
#endif

// Ends a helper process on every path out of a test.
struct Killed {
  pid_t pid;
  ~Killed() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// Root runs the program in a sticky folder every user may write, as /tmp is, while another
// user plays links: a root-only file outside must never be replaced, and none created. The
// run refuses another user's link there whatever fs.protected_symlinks says, and a link put
// in place of a table while the run checks it is not followed.
TEST(RaceTest, AnotherUsersLinksInASharedFolderLeadNowhere) {
  SKIP_UNDER_SANITIZER();
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to be another user who races the run";
  ScratchFolder outside;
  outside.Write("important.conf", "root only");
  fs::permissions(outside.PathOf("important.conf"), fs::perms(0600));
  ScratchFolder shared;
  shared.Write("bands.txt", std::string("clock=100000 kHz\noffset=9000 kHz\n+\n3500\n"));
  fs::permissions(shared.path(), fs::perms(01777));
  const Killed other_user{StartLinkingAsNobody(shared.path(), outside.PathOf("important.conf"),
                                               outside.PathOf("new.conf"))};
  constexpr int kRounds = 500;
  int failed_runs = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (const char* table : {"min.inc", "mid.inc", "max.inc"}) {
      unlink(shared.PathOf(table).c_str());
    }
    failed_runs += RunProgram(shared.path()).exit_status != 0;
    struct stat status;
    ASSERT_EQ(stat(outside.PathOf("important.conf").c_str(), &status), 0);
    ASSERT_EQ(outside.Read("important.conf"), "root only") << "round " << round;
    ASSERT_EQ(status.st_mode & 07777, 0600u) << "round " << round;
    ASSERT_EQ(status.st_nlink, 1u) << "round " << round;
    ASSERT_FALSE(outside.Exists("new.conf")) << "round " << round;
  }
  // Refused links end some runs with "File access denied."; the others write the folder.
  std::cout << failed_runs << " of " << kRounds << " runs met another user's link and refused it\n";
}

// Two runs at once, in two folders, both writing one hard-linked table in place: it is
// always one run's whole table, never one cut into the other.
TEST(RaceTest, ConcurrentRunsWriteASharedTableWhole) {
  SKIP_UNDER_SANITIZER();
  ScratchFolder kilohertz;
  ScratchFolder hertz;
  kilohertz.Write("bands.txt", GoldenFile("example", "bands.txt"));
  hertz.Write("bands.txt", GoldenFile("hertz", "bands.txt"));
  const std::string kilohertz_table = GoldenFile("example", "min.inc");
  const std::string hertz_table = GoldenFile("hertz", "min.inc");
  ASSERT_NE(kilohertz_table.size(), hertz_table.size()) << "a cut shows only between sizes";
  kilohertz.Write("min.inc", "old");
  fs::create_hard_link(kilohertz.PathOf("min.inc"), hertz.PathOf("min.inc"));
  for (int round = 0; round < 500; ++round) {
    const pid_t one = Start(kilohertz.path());
    const pid_t other = Start(hertz.path());
    ASSERT_EQ(ExitStatusOf(one), 0);
    ASSERT_EQ(ExitStatusOf(other), 0);
    const std::string table = kilohertz.Read("min.inc");
    ASSERT_TRUE(table == kilohertz_table || table == hertz_table)
        << "round " << round << ": " << table.size() << " bytes";
  }
}

}  // namespace
