#include "platform/system_error.h"

#include <windows.h>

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
