/*
 * Maps system error numbers to message text, either in a few fixed wordings shared by related
 * errors or in the C library's own words.
 */
#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

std::string InOutMessage(int system_error) {
  switch (system_error) {
    case ENOENT:
      return "File not found";
    case ENOTDIR:
    case ENAMETOOLONG:
      return "Invalid filename";
    case EMFILE:
    case ENFILE:
      return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return "File access denied";
    default:
      // Keeps the number, so unlisted errors stay distinguishable: 5 gives "I/O error 5".
      return "I/O error " + std::to_string(system_error);
  }
}

std::string SystemErrorText(int system_error) { return std::strerror(system_error); }
