// The vector scans' common path: a block is looked at 64 bytes at a time with the machine's
// own instructions, and only a group in which a line that matters may start is looked at line
// by line.
#pragma once

#include <cstdint>

// Passes over the groups of 64 bytes from group on, while more than 64 bytes follow the
// group's start before end and no line that matters may start in it; adds their LFs to lines
// and returns the first group not passed over, or the start of the line it begins in where
// that line may matter. Reads group[-1] to group[64] of each group.
using PassOverGroups = const char* (*)(const char* group, const char* end, std::int64_t& lines);

// SkipIgnoredLines (line_scan.h) with pass_over for the groups.
const char* SkipIgnoredLinesByGroups(const char* begin, const char* end, std::int64_t& lines,
                                     PassOverGroups pass_over);
