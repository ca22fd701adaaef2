// For a target without a vector scan of its own.
#include "bandplan/line_scan.h"

const char* SkipIgnoredLines(const char* begin, const char* end, std::int64_t& lines) {
  return SkipIgnoredLinesPortable(begin, end, lines);
}

std::vector<NamedLineScan> VectorLineScans() { return {}; }
