#include "bandplan/line_scan.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bandplan/line_start.h"

namespace {

struct Scanned {
  std::ptrdiff_t stop;  // from the start of the bytes
  std::int64_t lines;
  bool operator==(const Scanned& other) const {
    return stop == other.stop && lines == other.lines;
  }
};

std::ostream& operator<<(std::ostream& out, const Scanned& scanned) {
  return out << "stop " << scanned.stop << ", " << scanned.lines << " lines";
}

// Every scan of this build that this processor runs: the one the reader runs, the portable
// one, and each vector one (where the build has them).
std::vector<NamedLineScan> AllScans() {
  std::vector<NamedLineScan> scans = {{"SkipIgnoredLines", SkipIgnoredLines},
                                      {"portable", SkipIgnoredLinesPortable}};
  for (const NamedLineScan& scan : VectorLineScans()) scans.push_back(scan);
  return scans;
}

Scanned ScanOf(LineScan scan, const std::string& bytes, std::size_t begin, std::size_t end) {
  std::int64_t lines = 0;
  const char* stop = scan(bytes.data() + begin, bytes.data() + end, lines);
  return {stop - bytes.data(), lines};
}

TEST(LineScanTest, WhichLinesMatter) {
  const struct {
    std::string start;
    bool matters;
  } cases[] = {
      {"7000\n", true},    {"+\n", true},        {"-\n", true},         {"\x1A\n", true},
      {"\r5", true},       {"\r;", true},        {"\r\r\n", true},      {"\r", true},
      {"", true},          {"\r\n", false},      {"\n", false},         {";7\n", false},
      {"#7\n", false},     {".5\n", false},      {"=7\n", false},       {"\x80\n", false},
      {std::string(1, '\0'), false},             {"[x=5\n", false},     {"@=5\n", false},
      // A blank or a tab: only where a number follows.
      {" 7\n", true},      {"\t.5\n", true},     {" \t-\n", true},      {" \r 7\n", true},
      {" x 7\n", false},   {" \r\n", false},     {"\t;7\n", false},     {"  ", true},
      // A letter: only where a number follows the first "=".
      {"40m=7\n", true},   {"b = -.5\n", true},  {"c=\r\t+\n", true},    {"note\n", false},
      {"d=x7\n", false},   {"e=\r\n", false},    {"f 7=\n7=8\n", false}, {"note", true},
      {"g =", true},
      // A typographic dash, as a "-" line typed in a word processor starts; not other
      // punctuation of the same first bytes (quotes, a bullet).
      {"\xE2\x80\x93 below\n", true}, {"\xE2\x88\x92\n", true},  {"\xE2\x80\x94", true},
      {"\xE2\x80", true},               {"\xE2\r\x80\x93\n", true}, {"\xE2\x80\x9C" "a\n", false},
      {"\xE2\x80\xA2 a\n", false},      {"\xE2\x88\x91\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineMatters(c.start.data(), c.start.data() + c.start.size()), c.matters)
        << "'" << c.start << "' (bytes cut off before they decide leave the line to the reader)";
  }
  // The vector scans pass over lines starting with these bytes without asking.
  for (const unsigned char first : kCommentStarts) {
    for (const std::string rest : {"\n", "7\n", "=7\n", " 7\n", "\r7\n", ""}) {
      const std::string line = static_cast<char>(first) + rest;
      EXPECT_FALSE(LineMatters(line.data(), line.data() + line.size()))
          << "a line starting with byte " << int{first};
    }
  }
  // Nor, in a group without "=", over lines starting with a letter.
  for (const char first : {'a', 'z', 'A', 'Z', 'm'}) {
    for (const std::string rest : {"\n", "7\n", " 7\n", "+5\n", "\r7\n", ";7\n", "\x1A\n"}) {
      const std::string line = first + rest;
      EXPECT_FALSE(LineMatters(line.data(), line.data() + line.size())) << "'" << line << "'";
    }
  }
}

// Ignored lines of every length from 1 to 256 bytes, far more of them than the lanes that
// count LFs can hold, then one line that matters. Read whole, and cut at places before it.
TEST(LineScanTest, EveryLineLengthUpToTheLineThatMatters) {
  for (std::size_t length = 1; length <= 256; ++length) {
    std::string ignored = (length == 1 ? "" : ";" + std::string(length - 2, 'x')) + "\n";
    // The first line sets where the groups of 64 bytes fall against the lines.
    std::string bytes = "#" + std::string(length * 7 % 64, 'y') + "\n";
    const auto count = static_cast<std::int64_t>(20000 / length + 70);
    for (std::int64_t i = 0; i < count; ++i) bytes += ignored;
    const std::ptrdiff_t matters = static_cast<std::ptrdiff_t>(bytes.size());
    bytes += "5=1\n" + ignored;
    for (const NamedLineScan& s : AllScans()) {
      EXPECT_EQ(ScanOf(s.scan, bytes, 0, bytes.size()), (Scanned{matters, count + 1}))
          << s.name << ", lines of " << length;
      // Cut inside the line before it, the scan stops at that line's start.
      const std::size_t cut = static_cast<std::size_t>(matters) - 1;
      EXPECT_EQ(ScanOf(s.scan, bytes, 0, cut),
                (Scanned{matters - static_cast<std::ptrdiff_t>(length), count}))
          << s.name << ", lines of " << length << ", cut before the last LF";
    }
  }
}

// Random lines of every kind, scanned from a random line start to a random end: every vector
// scan and the portable one must stop at the same place with the same count.
TEST(LineScanTest, VectorAndPortableScansAgree) {
  const std::string starts[] = {";",  "#",   "note", "",      "\r",  "\r\r", "5",
                                "+",  "-",   " ",    "\t",    "\x1A", "\x80", "\x1A\x1A",
                                " 7", "\t-", "a=5",  "b = +", " x",   "c=x",  "d=\r",
                                "*",  "/7",  "  y",  " \t7",  "\t\r"};
  // Mostly ignored lines, so that the scans go far: comments, or notes.
  const std::string usual[][4] = {{";", "#", "note", ""}, {"note", " x", "\tN", ";"}};
  const std::vector<NamedLineScan> scans = AllScans();
  std::mt19937 random(20261215);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    std::vector<std::size_t> line_starts;
    const int lines = static_cast<int>(random() % 200) + 1;
    for (int i = 0; i < lines; ++i) {
      line_starts.push_back(bytes.size());
      const std::size_t kind = random() % 64;
      bytes += kind < std::size(starts) ? starts[kind] : usual[round % 2][kind % 4];
      std::string text(random() % (random() % 2 ? 8 : 130), 'z');
      // Now and then an "=" anywhere in the line, a number after it or not.
      if (!text.empty() && random() % 8 == 0) {
        text.replace(random() % text.size(), 2, random() % 2 ? "=5" : "= ");
      }
      bytes += text;
      if (random() % 3 == 0) bytes += '\r';
      bytes += '\n';
    }
    const std::size_t begin = line_starts[random() % line_starts.size()];
    const std::size_t end = begin + random() % (bytes.size() - begin + 1);
    const Scanned portable = ScanOf(SkipIgnoredLinesPortable, bytes, begin, end);
    for (const NamedLineScan& s : scans) {
      ASSERT_EQ(ScanOf(s.scan, bytes, begin, end), portable)
          << s.name << ", round " << round << ", from " << begin << " to " << end;
    }
  }
}

// The tests of the scans under an emulator of another processor name the vector scans it
// must find (tests/CMakeLists.txt): that the choice follows the processor, and that the
// tests above ran each of them.
TEST(LineScanTest, FindsTheVectorScansOfTheProcessor) {
  const char* expected = std::getenv("VFO_EXPECTED_LINE_SCANS");
  if (expected == nullptr)
    GTEST_SKIP()
        << "runs in the LineScansUnderQemu tests instead, on processors emulated by qemu-x86_64 "
           "(package qemu-user)";
  std::string found;
  for (const NamedLineScan& scan : VectorLineScans()) {
    found += (found.empty() ? "" : ",") + std::string(scan.name);
  }
  EXPECT_EQ(found, expected);
}

}  // namespace
