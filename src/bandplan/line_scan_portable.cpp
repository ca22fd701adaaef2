/*
 * Steps from line to line until one matters; LineMatters is true at end, so the byte there is
 * never read.
 */
#include <cstring>

#include "bandplan/line_scan.h"
#include "bandplan/line_start.h"

const char* SkipIgnoredLinesPortable(const char* begin, const char* end, std::int64_t& lines) {
  const char* line = begin;
  while (!LineMatters(line, end)) {
    const auto rest = static_cast<std::size_t>(end - line);
    const void* lf = *line == '\n' ? line : std::memchr(line, '\n', rest);
    // A line cut off by end stays uncounted.
    if (lf == nullptr) break;
    line = static_cast<const char*>(lf) + 1;
    ++lines;
  }
  return line;
}
