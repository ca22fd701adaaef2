#include "platform/console.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/own_console.h"

namespace {

// WriteFile passes the bytes on untouched: no LF becomes CR LF, as the C runtime's text mode
// would make it.
// A run without the stream has nothing to write to, as one on the null device.
int WriteAll(DWORD which, std::string_view bytes) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return 0;
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), MAXDWORD));
    DWORD wrote = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &wrote, nullptr)) {
      return static_cast<int>(GetLastError());
    }
    if (wrote == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(wrote);
  }
  return 0;
}

}  // namespace

int WriteStandardOutput(std::string_view bytes) { return WriteAll(STD_OUTPUT_HANDLE, bytes); }
void WriteStandardError(std::string_view bytes) { WriteAll(STD_ERROR_HANDLE, bytes); }

bool HasOwnConsole() {
  DWORD processes[2];
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  // The count returned is the full one even beyond the array's two places: three sharing processes
  // give 3, never 1.
  return OwnsConsole(GetConsoleProcessList(processes, 2), GetConsoleMode(input, &mode) != 0);
}

void WaitForEnter() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  char typed = 0;
  DWORD got = 0;
  while (ReadFile(input, &typed, 1, &got, nullptr) && got == 1 && typed != '\n') {
  }
}
