// Where the band-plan reader gets its bytes: a file, or a plan already held in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Up to size bytes into buffer; 0 only when no byte remains.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
  // Done with the bytes: a file is closed, and a failure to close it raised.
  virtual void Close() {}
};

// Bytes in memory, handed out in order; they must outlive the source.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : rest_(bytes) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, rest_.size());
    if (count != 0) std::memcpy(buffer, rest_.data(), count);
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view rest_;
};
