#include "platform/posix/file_handle.h"

#include <unistd.h>

#include <cerrno>

#include "platform/system_error.h"

// A failed close on an error path has nothing left to report: the first failure is the one.
FileHandle::~FileHandle() {
  if (fd_ >= 0) close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void FileHandle::Close(const std::string& name) {
  const int fd = fd_;
  fd_ = -1;
  // Linux closes the descriptor even when close reports EINTR; trying again could close
  // another thread's new file.
  if (close(fd) != 0 && errno != EINTR) RaiseInOutError(errno, name);
}
