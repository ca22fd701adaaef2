#include "platform/windows/signal_cleanup.h"

#include <windows.h>

namespace {

SRWLOCK writing = SRWLOCK_INIT;
struct Armed {
  wchar_t path[MAX_PATH];
  bool armed;
};
Armed armed_files[kMostArmed];

// The system calls it on a thread of its own. It takes the lock for good: the process ends,
// and a run that comes back for the lock waits for that end.
BOOL WINAPI RemoveAndEnd(DWORD) {
  AcquireSRWLockExclusive(&writing);
  for (const Armed& file : armed_files) {
    if (file.armed) DeleteFileW(file.path);
  }
  return FALSE;  // the next handler, in the end the system's own, ends the process
}

// A run started with Ctrl-C ignored keeps ignoring it: the system then calls no handler.
void InstallOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
}

}  // namespace

ConsoleEventsHeld::ConsoleEventsHeld(bool hold) : held_(hold) {
  InstallOnce();
  if (held_) AcquireSRWLockExclusive(&writing);
}

ConsoleEventsHeld::~ConsoleEventsHeld() {
  if (held_) ReleaseSRWLockExclusive(&writing);
}

void RemoveOnSignal(const wchar_t* path) {
  for (Armed& file : armed_files) {
    if (file.armed) continue;
    lstrcpynW(file.path, path, MAX_PATH);
    file.armed = true;
    return;
  }
}

void KeepOnSignal(const wchar_t* path) {
  for (Armed& file : armed_files) {
    if (file.armed && lstrcmpW(file.path, path) == 0) file.armed = false;
  }
}
