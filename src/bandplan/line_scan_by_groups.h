// The vector scans' common path: a block is looked at 64 bytes at a time by a Groups type
// of the machine's own instructions, and only a group in which a line that matters may
// start is looked at byte by byte.
//
// Groups has a default constructor and
//   bool PassOver(const char* group)  false when a line that matters may start in the 64
//                                     bytes at group (nothing is counted then); otherwise
//                                     counts their LFs. Reads group[-1] to group[64].
//   std::int64_t TakeLines()          the LFs counted since the last call.
#pragma once

#include <cstdint>
#include <cstring>

#include "bandplan/line_scan.h"
#include "bandplan/line_start.h"

template <typename Groups>
const char* SkipIgnoredLinesByGroups(const char* begin, const char* end, std::int64_t& lines) {
  constexpr std::ptrdiff_t kGroup = 64;
  // The first line is found with memchr: a long line costs what it costs the reader, and
  // every group after it has a byte before it.
  if (LineMatters(begin, end)) return begin;
  const void* lf = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
  if (lf == nullptr) return begin;
  ++lines;
  const char* group = static_cast<const char*>(lf) + 1;
  Groups groups;
  for (; end - group > kGroup; group += kGroup) {
    if (groups.PassOver(group)) continue;
    lines += groups.TakeLines();
    for (const char* at = group; at != group + kGroup; ++at) {
      if (at[-1] == '\n' && LineMatters(at, end)) return at;
      lines += *at == '\n';
    }
  }
  lines += groups.TakeLines();
  // The rest of the block, from the start of the line the last group ended in.
  const char* line = group;
  while (line[-1] != '\n') --line;
  return SkipIgnoredLinesPortable(line, end, lines);
}
