// Lines of the band plan, read in blocks so memory stays small whatever the file's size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input_file.h"

// A line ends at LF. Every CR is dropped, so CR LF ends a line like LF and a CR inside a
// line vanishes. The input ends where no byte remains or where a line starts with Ctrl-Z
// (0x1A); elsewhere 0x1A is an ordinary byte.
class LineReader {
 public:
  explicit LineReader(InputFile& file);

  // The next line, without its line end, valid until the next call. A read that runs into the
  // end returns what it got; once the end has been met, every read returns the single byte 0x1A.
  std::string_view ReadLine();
  // True when no byte remains or the next one is 0x1A.
  bool AtEnd();

 private:
  bool Fill();  // false at the end of the file

  InputFile& file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::string line_;  // a line that spans blocks or holds a CR, put together
};
