// The vector scans' test of a group of 64 bytes in which lines start otherwise than those they
// pass over by their first byte alone: the group may still be passed over when none of these
// lines matters, as in plans of notes (lines starting with a letter) or of indented comments.
#pragma once

#include <cstdint>

#include "bandplan/line_start.h"
#include "bandplan/plan_bytes.h"

// Passes over the group from `group` when no line that starts in it (bit i of `starts` for
// each) and is not passed over by its first byte (bit i of `others` for each) matters. A line
// starting with a letter matters only where a number follows an "=" in it, so where the group
// has no "=" it does not matter up to the group's end: it may go on past the group, and
// `open_note` carries its start while the group ends in it (else nullptr); every group it
// reaches must then have no "=". Any other line is asked LineMatters, with the bytes cut off
// after group[64] (which only makes more lines matter). Returns false, with open_note as it
// was, where any line may matter; the scan then goes on line by line from open_note, or from
// the group where there is none.
inline bool PassOverNotes(const char* group, std::uint64_t starts, std::uint64_t others,
                          bool has_equals, const char*& open_note) {
  if (has_equals && open_note != nullptr) return false;
  for (; others != 0; others &= others - 1) {
    const char* line = group + __builtin_ctzll(others);
    if (IsLetter(*line) && !has_equals) continue;
    if (LineMatters(line, group + 65)) return false;
  }
  // The group ends in the line that starts last in it, unless its last byte is an LF.
  if (group[63] == '\n') {
    open_note = nullptr;
  } else if (starts != 0) {
    const char* last = group + 63 - __builtin_clzll(starts);
    open_note = IsLetter(*last) ? last : nullptr;
  }
  return true;
}
