// A file opened for reading, every operation checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/byte_source.h"

class InputFile final : public ByteSource {
 public:
  // Raises EInOutError when the file cannot be opened.
  explicit InputFile(const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Up to size bytes; 0 only at the end of the file. Raises EInOutError (a directory
  // in the file's place fails here, as access denied).
  std::size_t Read(char* buffer, std::size_t size) override;
  // Raises EInOutError.
  void Close() override;

 private:
  std::string name_;
  std::intptr_t handle_;  // the system's: a POSIX file descriptor or a Win32 HANDLE
};
