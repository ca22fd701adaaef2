/*
 * Forks a child that asks to be traced, stops itself and then becomes the program, while the
 * parent resumes it from one system call stop to the next. The parent hands each stop's registers
 * to on_call until the child exits or a signal ends it.
 */
#include "e2e/posix/traced_run.h"

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

int RunTraced(const std::string& folder, const std::function<void(pid_t)>& before_start,
              const std::function<void(pid_t, const SystemCall&, bool returned)>& on_call) {
#if defined(__x86_64__)
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // LeakSanitizer cannot look at a traced process, and would fail the run for it.
    const char* sanitizer = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || chdir(folder.c_str()) != 0) _exit(124);
    // Holds the child here until the parent has run before_start and set the trace options.
    raise(SIGSTOP);
    execl(VFOTABLES_PATH, VFOTABLES_PATH, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that left with 124 never stopped, and this wait has already reaped it.
  if (!WIFSTOPPED(status)) return -1;
  before_start(child);
  // TRACESYSGOOD adds 0x80 to the signal of a system call stop, which tells it from a real
  // SIGTRAP.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  bool returned = false;
  int pending = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, child, nullptr, pending) != 0) return -1;
    pending = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) return status;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      // The SIGTRAP that a traced exec raises is dropped, as delivering it would kill the program.
      pending = WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status);  // passed on
      continue;
    }
    struct user_regs_struct registers {};
    ptrace(PTRACE_GETREGS, child, nullptr, &registers);
    // rax is overwritten by the result, so the number comes from orig_rax.
    const SystemCall call{static_cast<long>(registers.orig_rax),
                          {registers.rdi, registers.rsi, registers.rdx, registers.r10,
                           registers.r8, registers.r9},
                          static_cast<long long>(registers.rax)};
    on_call(child, call, returned);
    // Entry and return stops look alike and alternate, so only this flag tells them apart.
    returned = !returned;
  }
#else
  (void)folder, (void)before_start, (void)on_call;
  return -1;
#endif
}
