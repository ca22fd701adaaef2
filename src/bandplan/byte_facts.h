// What a plan's bytes say about the file beyond its lines: the line ends an editor shows
// otherwise than the reader reads them, where the plan ends early, and how it was saved.
// For a caller that holds the whole plan, as the page does; the reader itself needs none.
#pragma once

#include <cstdint>
#include <string_view>

// A byte of the plan: its offset, and its line counted from 1. Line 0: there is none.
struct BytePlace {
  std::uint64_t at = 0;
  std::int64_t line = 0;
};

struct ByteFacts {
  BytePlace lone_cr;   // the first CR that does not end a line, nor starts CR CR LF: the
                       // reader drops it
  BytePlace cr_cr_lf;  // the first CR CR LF: two line ends in an editor, one for the reader
  BytePlace ctrl_z;    // the plan's end at a Ctrl-Z that starts line 4 or later, else the
                       // first Ctrl-Z anywhere, which is an ordinary byte
  bool ctrl_z_ends_plan = false;
  std::uint64_t after_ctrl_z = 0;  // bytes from the Ctrl-Z that ends the plan
  bool utf8_bom = false;           // starts with EF BB BF
  bool utf16 = false;              // starts with a UTF-16 byte order mark, or a NUL every other byte
};

ByteFacts FindByteFacts(std::string_view plan);
