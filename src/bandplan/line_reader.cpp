#include "bandplan/line_reader.h"

#include <cstring>

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

void AppendWithoutCr(std::string& line, const char* begin, const char* end) {
  while (const void* cr = std::memchr(begin, '\r', static_cast<std::size_t>(end - begin))) {
    line.append(begin, static_cast<const char*>(cr));
    begin = static_cast<const char*>(cr) + 1;
  }
  line.append(begin, end);
}

}  // namespace

LineReader::LineReader(InputFile& file) : file_(file), buffer_(kBlockSize) {}

bool LineReader::Fill() {
  begin_ = 0;
  end_ = file_.Read(buffer_.data(), buffer_.size());
  return end_ != 0;
}

std::string_view LineReader::ReadLine() {
  static constexpr char kEndLine[] = {kCtrlZ};
  if (ended_) return {kEndLine, 1};
  // Most lines lie whole in the block and hold no CR: hand them out where they are.
  const char* begin = buffer_.data() + begin_;
  const void* lf = std::memchr(begin, '\n', end_ - begin_);
  if (lf != nullptr) {
    const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    if (std::memchr(begin, '\r', length) == nullptr) {
      begin_ += length + 1;
      return {begin, length};
    }
  }
  line_.clear();
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      ended_ = true;
      return line_;
    }
    begin = buffer_.data() + begin_;
    const char* end = buffer_.data() + end_;
    lf = std::memchr(begin, '\n', end_ - begin_);
    if (lf != nullptr) {
      AppendWithoutCr(line_, begin, static_cast<const char*>(lf));
      begin_ += static_cast<std::size_t>(static_cast<const char*>(lf) - begin) + 1;
      return line_;
    }
    AppendWithoutCr(line_, begin, end);
    begin_ = end_;
  }
}

bool LineReader::AtEnd() {
  if (!ended_ && begin_ == end_ && !Fill()) ended_ = true;
  if (!ended_ && buffer_[begin_] == kCtrlZ) ended_ = true;
  return ended_;
}
