// The x86-64 scans, one for each width of vectors; line_scan_x86.cpp runs the widest the
// processor has.
#pragma once

#include <cstdint>

const char* SkipIgnoredLinesSse2(const char* begin, const char* end, std::int64_t& lines);
const char* SkipIgnoredLinesAvx2(const char* begin, const char* end, std::int64_t& lines);
