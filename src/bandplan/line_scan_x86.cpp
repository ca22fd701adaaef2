// The x86-64 scan: the widest the processor has, chosen once per run. SSE2 is in every
// x86-64 processor; the check for the others asks the processor and its system (whether the
// system saves the wider registers), through the compiler's own runtime.
#include "bandplan/line_scan_x86.h"

#include "bandplan/line_scan.h"

std::vector<NamedLineScan> VectorLineScans() {
  std::vector<NamedLineScan> scans = {{"SSE2", SkipIgnoredLinesSse2}};
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt")) {
    scans.push_back({"AVX2", SkipIgnoredLinesAvx2});
  }
  return scans;
}

const char* SkipIgnoredLines(const char* begin, const char* end, std::int64_t& lines) {
  static const LineScan widest = VectorLineScans().back().scan;
  return widest(begin, end, lines);
}
