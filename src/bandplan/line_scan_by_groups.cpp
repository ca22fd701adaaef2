#include "bandplan/line_scan_by_groups.h"

#include <cstring>

#include "bandplan/line_scan.h"
#include "bandplan/line_start.h"

const char* SkipIgnoredLinesByGroups(const char* begin, const char* end, std::int64_t& lines,
                                     PassOverGroups pass_over) {
  constexpr std::ptrdiff_t kGroup = 64;
  // The first line is found with memchr: a long line costs what it costs the reader, and
  // every group after it has a byte before it.
  if (LineMatters(begin, end)) return begin;
  const void* lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
  if (lf == nullptr) return begin;
  ++lines;
  const char* group = static_cast<const char*>(lf) + 1;
  for (;;) {
    group = pass_over(group, end, lines);
    if (end - group <= kGroup) break;
    // A line that may matter starts in these 64 bytes: from the first line that starts in
    // them, line by line to the first line that starts after them.
    const char* line = group;
    if (line[-1] != '\n') {
      line =
          static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(kGroup))) + 1;
      ++lines;
    }
    while (line < group + kGroup) {
      if (LineMatters(line, end)) return line;
      lf = std::memchr(line, '\n', static_cast<std::size_t>(end - line));
      if (lf == nullptr) return line;
      line = static_cast<const char*>(lf) + 1;
      ++lines;
    }
    group = line;
  }
  // The rest of the block, from the start of the line the last group ended in.
  const char* line = group;
  while (line[-1] != '\n') --line;
  return SkipIgnoredLinesPortable(line, end, lines);
}
