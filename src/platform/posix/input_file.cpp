/*
 * Reads through a POSIX descriptor held in handle_, where a negative value means nothing is left
 * to close.
 */
#include "platform/input_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

InputFile::InputFile(const std::string& name)
    : name_(name), handle_(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (handle_ < 0) RaiseInOutError(errno, name_);
}

InputFile::~InputFile() {
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal that interrupts the read before any data arrives just repeats it.
    if (errno != EINTR) RaiseInOutError(errno, name_);
  }
}

void InputFile::Close() {
  const int result = close(static_cast<int>(handle_));
  // Cleared before raising, so the destructor cannot close the descriptor again.
  handle_ = -1;
  if (result != 0) RaiseInOutError(errno, name_);
}
