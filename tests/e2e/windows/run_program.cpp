/*
 * Starts the program in the given folder with its output and error each going into a pipe, then
 * gathers both texts and the exit code. The order matters: start, close this side's writing ends,
 * read to the end, wait.
 */
#include "e2e/run_program.h"

#include <windows.h>

#include <stdexcept>

namespace {

// A pipe whose writing end the program inherits as one of its standard handles.
struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Pipe() {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inherited, 0)) throw std::runtime_error("CreatePipe failed");
    // The program needs only the writing end, so the reading end is not inherited.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  }
};

std::string ReadAll(HANDLE handle) {
  std::string text;
  char buffer[4096];
  // ReadFile fails once every writing handle is closed and the pipe is empty, which ends the loop.
  for (DWORD got; ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got > 0;) {
    text.append(buffer, got);
  }
  CloseHandle(handle);
  return text;
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

// Only options.program and options.arguments (without blanks) count here; the other options
// need POSIX.
RunResult RunProgram(const std::string& folder, const RunOptions& options) {
  Pipe out;
  Pipe err;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = out.write;
  startup.hStdError = err.write;
  // CreateProcessW may modify this buffer, so it must be a writable string.
  std::wstring command_line = L"\"" + Wide(options.program) + L"\"";
  for (const std::string& argument : options.arguments) command_line += L" " + Wide(argument);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(Wide(options.program).c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                      nullptr, Wide(folder).c_str(), &startup, &process)) {
    throw std::runtime_error("CreateProcessW failed: " + std::to_string(GetLastError()));
  }
  CloseHandle(process.hThread);
  // While a writing end stays open here, ReadAll would never see the end.
  CloseHandle(out.write);
  CloseHandle(err.write);
  RunResult result{-1, 0, ReadAll(out.read), ReadAll(err.read)};
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  // A code above INT_MAX turns negative: 0xC0000005 becomes -1073741819.
  if (GetExitCodeProcess(process.hProcess, &status)) result.exit_status = static_cast<int>(status);
  CloseHandle(process.hProcess);
  return result;
}
