// Bytes in memory handed out at most chunk bytes a read, so a test decides where the
// reader's blocks end.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/byte_source.h"

class ChunkedSource final : public ByteSource {
 public:
  ChunkedSource(std::string_view bytes, std::size_t chunk) : rest_(bytes), chunk_(chunk) {}

  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, chunk_, rest_.size()});
    if (count != 0) std::memcpy(buffer, rest_.data(), count);
    rest_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view rest_;
  std::size_t chunk_;
};
