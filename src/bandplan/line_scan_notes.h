// The vector scans' test of a group of 64 bytes in which lines start otherwise than those they
// pass over by their first byte alone: it may still be passed over when each such line is a
// note the reader ignores, which plans write as often as ";" comments. Only what the group's
// bytes show for certain is taken as a note; any other line is left to LineMatters.
#pragma once

#include <cstdint>

#include "bandplan/plan_bytes.h"

// Bit i of each: byte i of the group is one of these.
struct NoteBytes {
  std::uint64_t letters;
  std::uint64_t blanks;
  std::uint64_t equals;
};

// Passes over a group from `group` when every line that starts in it and is not passed over
// by its first byte (bit i of `others` for each; bit i of `starts` for every line start) is
// a note: it starts with a letter and has no "=" (a number may follow one, LineMatters), or
// with a blank and then a letter. A note may go on past its group, so `open_note` carries
// the start of the line a group ends in while it is a note (else nullptr): every group it
// reaches must have no "=". Returns false, with open_note as it was, where any line may
// matter; the scan then goes on line by line from open_note, or from the group where there
// is none. Reads group[0] to group[64].
inline bool PassOverNotes(const char* group, std::uint64_t starts, std::uint64_t others,
                          const NoteBytes& bytes, const char*& open_note) {
  const std::uint64_t letter_next = bytes.letters >> 1 | std::uint64_t{IsLetter(group[64])} << 63;
  const std::uint64_t notes = others & bytes.letters;
  if ((others & ~notes & ~(bytes.blanks & letter_next)) != 0) return false;
  if ((notes != 0 || open_note != nullptr) && bytes.equals != 0) return false;
  // The group ends in the line that starts last in it, unless its last byte is an LF.
  if (group[63] == '\n') {
    open_note = nullptr;
  } else if (starts != 0) {
    const int last = 63 - __builtin_clzll(starts);
    open_note = (notes >> last & 1) != 0 ? group + last : nullptr;
  }
  return true;
}
