// The one owner of a file descriptor: closed on every path, at most once.
#pragma once

#include <string>

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }
  // Closes the descriptor; raises EInOutError naming name when the system reports that data
  // written through it may be lost. The handle is empty afterwards either way.
  void Close(const std::string& name);

 private:
  int fd_ = -1;
};
