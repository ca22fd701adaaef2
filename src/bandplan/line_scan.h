// Passing over the lines of a block that the band-plan reader ignores (line_start.h), as fast
// as the machine allows: the reader then only looks at the lines that matter.
#pragma once

#include <cstdint>
#include <vector>

// From begin, the start of a line, passes over whole lines (each up to and including its LF)
// that do not matter, adding their number to lines, and returns where it stopped: the start
// of a line that matters, of a line that does not end before end, or end itself.
//
// SkipIgnoredLines is the one this machine runs fastest: the widest vector scan of the build
// that the processor has, chosen once per run, or else SkipIgnoredLinesPortable, which
// follows the same rule with plain C++ and serves the vector scans for the bytes that fill
// no whole group.
const char* SkipIgnoredLines(const char* begin, const char* end, std::int64_t& lines);
const char* SkipIgnoredLinesPortable(const char* begin, const char* end, std::int64_t& lines);

using LineScan = const char* (*)(const char* begin, const char* end, std::int64_t& lines);

struct NamedLineScan {
  const char* name;  // the instructions it uses
  LineScan scan;
};

// The vector scans of this build that this processor can run, narrowest first, so that
// tests and benchmarks can hold each of them against the portable one; none where the build
// has no vector scan.
std::vector<NamedLineScan> VectorLineScans();
