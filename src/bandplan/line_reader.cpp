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

void LineReader::ReadLine(std::string& line) {
  line.clear();
  if (ended_) {
    line.assign(1, kCtrlZ);
    return;
  }
  for (;;) {
    if (begin_ == end_ && !Fill()) {
      ended_ = true;
      return;
    }
    const char* begin = buffer_.data() + begin_;
    const char* end = buffer_.data() + end_;
    const void* lf = std::memchr(begin, '\n', end_ - begin_);
    if (lf != nullptr) {
      AppendWithoutCr(line, begin, static_cast<const char*>(lf));
      begin_ += static_cast<std::size_t>(static_cast<const char*>(lf) - begin) + 1;
      return;
    }
    AppendWithoutCr(line, begin, end);
    begin_ = end_;
  }
}

bool LineReader::AtEnd() {
  if (!ended_ && begin_ == end_ && !Fill()) ended_ = true;
  if (!ended_ && buffer_[begin_] == kCtrlZ) ended_ = true;
  return ended_;
}
