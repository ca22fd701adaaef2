#include "e2e/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "scratch_folder.h"

namespace {

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// A copy of the program in a folder every user may enter: the build may lie in a private one.
std::string ReachableCopy(const std::string& program) {
  static const ScratchFolder folder;
  const std::string copy = folder.PathOf("vfotables");
  if (!folder.Exists("vfotables")) {
    std::filesystem::copy_file(program, copy);
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(copy, std::filesystem::perms(0755));
  }
  return copy;
}

void Limit(int resource, long bytes) {
  const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(resource, &limit);
}

// The run's own view of the mounts, with an empty file system over /proc.
bool HideProc() {
  return unshare(CLONE_NEWNS) == 0 &&
         mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         mount("none", "/proc", "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=4k") == 0;
}

}  // namespace

RunResult RunProgram(const std::string& folder, const RunOptions& options) {
  const bool as_nobody = options.unprivileged && geteuid() == 0;
  const bool built = options.program == VFOTABLES_PATH;
  const std::string program = as_nobody && built ? ReachableCopy(options.program) : options.program;
  int out[2];
  int err[2];
  if (pipe(out) != 0 || pipe(err) != 0) throw std::runtime_error("pipe failed");
  // A fork whose child is PID 1 of a new PID namespace; where that is refused, a plain fork
  // whose child exits 124 at once.
  const long pid_one = options.as_pid_one ? syscall(SYS_clone, CLONE_NEWPID | SIGCHLD, nullptr,
                                                    nullptr, nullptr, nullptr)
                                          : -2;
  const pid_t child = pid_one >= 0 ? static_cast<pid_t>(pid_one) : fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0 && pid_one == -1) _exit(124);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    close(err[0]);
    close(err[1]);
    if (options.close_stdin) close(STDIN_FILENO);
    if (options.close_stdout) close(STDOUT_FILENO);
    if (options.close_stderr) close(STDERR_FILENO);
    if (options.file_size_limit >= 0) Limit(RLIMIT_FSIZE, options.file_size_limit);
    if (options.address_space_limit >= 0) Limit(RLIMIT_AS, options.address_space_limit);
    if (options.kill_after_microseconds >= 0) Limit(RLIMIT_CORE, 0);  // SIGQUIT dumps none
    if (options.without_proc && !HideProc()) _exit(124);
    // A sanitized build's leak checker needs /proc; the rest of the sanitizers do not.
    if (options.without_proc) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    if (as_nobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      _exit(125);
    }
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : options.arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  if (options.kill_after_microseconds >= 0) {
    usleep(static_cast<useconds_t>(options.kill_after_microseconds));
    kill(child, options.kill_signal);
    // A run that outlives its signal would hold the test forever: it is ended, and says so.
    for (int waited = 0;; ++waited) {
      siginfo_t ended{};
      if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
          ended.si_pid != 0) {
        break;
      }
      if (waited == 10000) {
        kill(child, SIGKILL);
        break;
      }
      usleep(1000);
    }
  }
  RunResult result{-1, 0, ReadAll(out[0]), ReadAll(err[0])};
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}
