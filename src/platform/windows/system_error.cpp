/*
 * Puts Win32 error codes into words: a fixed English phrase for the common file errors, or the
 * sentence Windows itself has for the code, made UTF-8.
 */
#include "platform/system_error.h"

#include <windows.h>

#include "platform/windows/wide_name.h"

std::string InOutMessage(int system_error) {
  switch (system_error) {
    case ERROR_FILE_NOT_FOUND:
      return "File not found";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many open files";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return "File access denied";
    default:
      return "I/O error " + std::to_string(system_error);
  }
}

// FormatMessageW ends its sentences with a period and CR LF; the tools that print it drop them.
std::string SystemErrorText(int system_error) {
  wchar_t text[512];
  // The size is counted in characters, not bytes. No inserts are passed, so
  // FORMAT_MESSAGE_IGNORE_INSERTS leaves marks such as %1 as they are.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(system_error), 0, text,
                                sizeof text / sizeof text[0], nullptr);
  while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r' ||
                        text[length - 1] == L'.' || text[length - 1] == L' ')) {
    --length;
  }
  // Zero covers both a failed call and a text of nothing but trimmed characters.
  if (length == 0) return "Unknown error " + std::to_string(system_error);
  return Utf8Name(std::wstring(text, length));
}
