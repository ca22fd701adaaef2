#include "bandplan/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chunked_source.h"

namespace {

std::string ReadWholeLine(LineReader& reader) {
  std::string line;
  for (;;) {
    const LineReader::Piece piece = reader.ReadPiece();
    line += piece.bytes;
    if (piece.ends_line) return line;
  }
}

// The lines up to the end of the input, then the line read after it.
std::vector<std::string> Lines(const std::string& bytes, std::size_t chunk) {
  ChunkedSource source(bytes, chunk);
  LineReader reader(source);
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(ReadWholeLine(reader));
  lines.push_back(ReadWholeLine(reader));
  return lines;
}

// Every case is read with blocks of every size from 1 byte up to the whole input, so each
// line end and each Ctrl-Z also falls at the start and at the end of a block.
TEST(LineReaderTest, LinesAndTheEndAtEveryBlockBoundary) {
  const std::string kEnd = "\x1A";
  const struct {
    const char* why;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"lines end at LF", "ab\ncd\n", {"ab", "cd", kEnd}},
      {"a CR stays for the line's reader", "ab\r\ncd\re\n", {"ab\r", "cd\re", kEnd}},
      {"empty lines", "\n\nx\n", {"", "", "x", kEnd}},
      {"the last line needs no LF", "ab\ncd", {"ab", "cd", kEnd}},
      {"Ctrl-Z at the start of a line ends the input",
       "ab\n\x1A"
       "cd\n",
       {"ab", kEnd}},
      {"Ctrl-Z as the first byte",
       "\x1A"
       "ab\n",
       {kEnd}},
      {"Ctrl-Z inside a line is an ordinary byte",
       "ab\x1A"
       "c\nd\n",
       {"ab\x1A"
        "c",
        "d", kEnd}},
      {"Ctrl-Z after a CR is inside the line",
       "ab\r\x1A"
       "c\n",
       {"ab\r\x1A"
        "c",
        kEnd}},
      {"Ctrl-Z at the very end", "ab\r\n\x1A", {"ab\r", kEnd}},
      {"no input", "", {kEnd}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
      EXPECT_EQ(Lines(c.bytes, chunk), c.lines) << c.why << ", blocks of " << chunk;
    }
  }
}

// The speed of a plan of many short lines rests on this.
TEST(LineReaderTest, ALineInOneBlockComesAsOnePiece) {
  const std::string bytes = "clock=1 kHz\r\n; note\n";
  MemorySource source(bytes);
  LineReader reader(source);
  const LineReader::Piece crlf = reader.ReadPiece();
  EXPECT_EQ(crlf.bytes, "clock=1 kHz\r");
  EXPECT_TRUE(crlf.ends_line);
  const LineReader::Piece lf = reader.ReadPiece();
  EXPECT_EQ(lf.bytes, "; note");
  EXPECT_TRUE(lf.ends_line);
}

}  // namespace
