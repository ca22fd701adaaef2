#include "platform/program_image.h"

#include <windows.h>

#include "platform/windows/wide_name.h"

namespace {

constexpr DWORD kLongestPath = 32768;  // in UTF-16 units, as Windows allows a path at most

}  // namespace

std::string ProgramFileName() {
  std::wstring path(kLongestPath, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kLongestPath);
  if (length == 0 || length == kLongestPath) return "vfotables.exe";
  path.resize(length);
  return Utf8Name(path.substr(path.find_last_of(L"\\/") + 1));
}

// The module handle of the program is the address it was loaded at.
std::uint32_t ImageOffset(const void* code_address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(code_address) -
                                    reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)));
}
