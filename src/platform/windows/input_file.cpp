/*
 * Reads one file through a system handle, stored as an integer, with INVALID_HANDLE_VALUE marking
 * it as not open. A refused open, read or close is raised under the file's name, while the
 * destructor closes silently whatever Close has not.
 */
#include "platform/input_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/system_error.h"
#include "platform/windows/wide_name.h"

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Others may read the plan while it is read, but not change it under the reader.
InputFile::InputFile(const std::string& name)
    : name_(name),
      handle_(reinterpret_cast<std::intptr_t>(CreateFileW(WideName(name).c_str(), GENERIC_READ,
                                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                          FILE_ATTRIBUTE_NORMAL, nullptr))) {
  if (Handle(handle_) == INVALID_HANDLE_VALUE)
    RaiseInOutError(static_cast<int>(GetLastError()), name_);
}

InputFile::~InputFile() {
  if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // ReadFile counts in 32 bits, so a larger request is cut down and the caller may get less than
  // size.
  const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
  DWORD got = 0;
  if (!ReadFile(Handle(handle_), buffer, wanted, &got, nullptr)) {
    RaiseInOutError(static_cast<int>(GetLastError()), name_);
  }
  // 0 for a nonzero size means the end of the file.
  return got;
}

void InputFile::Close() {
  const BOOL closed = CloseHandle(Handle(handle_));
  // Marked closed before a failure is raised, so the destructor cannot close the handle again.
  handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
  if (!closed) RaiseInOutError(static_cast<int>(GetLastError()), name_);
}
