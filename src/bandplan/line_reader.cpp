/*
 * Hands out a plan's lines from one block buffer, in which begin_ to end_ is still unread. Fill
 * replaces the block only once it is used up, and ended_, once set, stays set.
 */
#include "bandplan/line_reader.h"

#include <cstring>

#include "bandplan/line_scan.h"

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kCtrlZ = 0x1A;

}  // namespace

LineReader::LineReader(ByteSource& source) : source_(source), buffer_(kBlockSize) {}

bool LineReader::Fill() {
  begin_ = 0;
  end_ = source_.Read(buffer_.data(), buffer_.size());
  return end_ != 0;
}

LineReader::Piece LineReader::ReadPiece() {
  static constexpr char kEndLine[] = {kCtrlZ};
  if (ended_) return {{kEndLine, 1}, true};
  if (begin_ == end_ && !Fill()) {
    ended_ = true;
    return {{}, true};
  }
  const char* begin = buffer_.data() + begin_;
  const std::size_t available = end_ - begin_;
  if (const void* lf = std::memchr(begin, '\n', available)) {
    const auto length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
    begin_ += length + 1;
    return {{begin, length}, true};
  }
  // No LF in the rest of the block: with "ab" left, this gives "ab" and the next call refills to
  // go on with the line.
  begin_ = end_;
  return {{begin, available}, false};
}

bool LineReader::AtEnd() {
  if (!ended_ && begin_ == end_ && !Fill()) ended_ = true;
  if (!ended_ && buffer_[begin_] == kCtrlZ) ended_ = true;
  return ended_;
}

std::int64_t LineReader::SkipIgnoredLines() {
  if (ended_) return 0;
  std::int64_t lines = 0;
  const char* begin = buffer_.data() + begin_;
  // The :: reaches the free function, which the member of the same name hides.
  const char* stop = ::SkipIgnoredLines(begin, buffer_.data() + end_, lines);
  begin_ += static_cast<std::size_t>(stop - begin);
  return lines;
}
