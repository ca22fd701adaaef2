// A stand-in for a run, for the test of how Ctrl-C is held: in its folder it makes
// temporary.tmp and arms its removal, then writes table.inc while holding Ctrl-C, as a table is
// written in place, but slowly (100 chunks of 100 bytes, 20 ms apart), so that a Ctrl-C lands in
// the middle. It prints "held" as the write begins; exit 3 means no Ctrl-C ended it.
#include <windows.h>

#include <string>

#include "platform/windows/signal_cleanup.h"

int main() {
  {
    const ConsoleEventsHeld held;
    CloseHandle(CreateFileW(L"temporary.tmp", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    wchar_t path[MAX_PATH];
    GetFullPathNameW(L"temporary.tmp", MAX_PATH, path, nullptr);
    RemoveOnSignal(path);
  }
  {
    const ConsoleEventsHeld held;
    const HANDLE table = CreateFileW(L"table.inc", GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD wrote = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &wrote, nullptr);
    const std::string chunk(100, 'x');
    for (int chunks = 0; chunks < 100; ++chunks) {
      WriteFile(table, chunk.data(), static_cast<DWORD>(chunk.size()), &wrote, nullptr);
      Sleep(20);
    }
    CloseHandle(table);
  }
  Sleep(10000);
  return 3;
}
