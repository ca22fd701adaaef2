#include "platform/windows/signal_cleanup.h"

#include <windows.h>

namespace {

wchar_t armed_path[MAX_PATH];
volatile LONG armed = 0;

// The system calls it on a thread of its own.
BOOL WINAPI RemoveAndEnd(DWORD) {
  if (armed) DeleteFileW(armed_path);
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

void RemoveOnSignal(const wchar_t* path) {
  InstallOnce();
  armed = 0;  // the handler must never see a half-copied path
  lstrcpynW(armed_path, path, MAX_PATH);
  armed = 1;
}

void KeepOnSignal() { armed = 0; }
