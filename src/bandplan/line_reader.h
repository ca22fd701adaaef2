// Lines of the band plan, read in blocks and handed out in pieces, so neither a large plan
// nor a long line costs memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/byte_source.h"

// A line ends at LF; its bytes come as they are, CRs included (PlanLine drops them). The
// input ends where no byte remains or where a line starts with Ctrl-Z (0x1A); elsewhere
// 0x1A is an ordinary byte.
class LineReader {
 public:
  explicit LineReader(ByteSource& source);

  struct Piece {
    std::string_view bytes;  // valid until the next call
    bool ends_line;          // the next call starts the next line
  };
  // The next bytes of the current line, up to its LF or the end of a block. A line that
  // lies whole in one block comes as one piece, where it lies. A line that runs into the
  // end of the input ends with what it got (an empty piece); once the end has been met,
  // every line is the single byte 0x1A.
  Piece ReadPiece();
  // True when no byte remains or the next one is 0x1A; meant for the start of a line.
  bool AtEnd();
  // Passes over the lines from here that the band-plan reader ignores (line_start.h), as
  // far as they lie whole in the current block, and returns how many; meant for the start
  // of a line after line 3.
  std::int64_t SkipIgnoredLines();
  // True once a read or AtEnd has met the end of the input; changes nothing.
  bool EndMet() const { return ended_; }

 private:
  bool Fill();  // false at the end of the input

  ByteSource& source_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};
