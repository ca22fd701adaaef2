// A plain account of a band plan as the reader found it: the band table, and what each line
// that matters is and holds. The reader says nothing about it; judging is the review's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bandplan/band_table.h"
#include "bandplan/number_scan.h"

enum class LineKind { kClock, kOffset, kAdd, kSubtract, kFrequency, kComment };

struct LineRead {
  std::int64_t number = 0;  // from 1; a plan may hold more than 2^31 lines
  LineKind kind = LineKind::kComment;
  char first = 0;          // the first and second byte, CRs dropped; 0 where the line is shorter
  char second = 0;
  bool has_second = false;
  char first_visible = 0;  // the first byte that is not a blank or a tab; 0 when none
  bool empty = false;
  bool in_file = true;     // false for a clock or offset line read after the end of the input
  bool has_equals = false;
  // Whether a number or a sign stands where this kind of line carries none: after the sign
  // of a "+"/"-" line, after the blanks that start a comment, or after the "=" of a comment
  // that starts with a letter.
  bool holds_number = false;
  // The number field: the text after the line's first "=" (or the whole line without one),
  // from its first byte that is not a blank or a tab up to the next blank or tab. Of clock,
  // offset and frequency lines, and a letter-first comment's.
  NumberScan field;
  double value = 0;       // the field as ParseNumber reads it; clock, offset and frequency lines
  std::string name;       // the text before the first "=" (see PlanLine::name)
  std::size_t entry = 0;  // a frequency line: its entry's index
  bool adds = false;      // a frequency line: its VFO frequency adds the offset
  std::int64_t sign_line = 0;  // a frequency line: the "+" or "-" line before it; 0 for none
  // A "-" line that starts with two dashes, as a line drawn between bands does.
  bool dashes = false;
  // A comment after lines that add the offset, starting as a "-" line would but with a
  // typographic dash for the sign (see StartsAsADashSign in the reader).
  bool dash_sign = false;
  bool was_adding = false;  // a sign line: the frequencies before it added the offset
  // The clock or offset line: a CR inside it that does not end it, as a file whose lines
  // end in CR alone has; such a file is one line.
  bool lone_cr = false;
};

struct Reading {
  // Of the lines that hold a number they do not carry, this many of each sort are kept:
  // more than any list of diagnostics shows, so a plan of a million of them costs no memory.
  static constexpr int kKeptOfASort = 64;

  BandTable table;
  LineRead clock;   // line 1
  LineRead offset;  // line 2
  // After line 2, in file order: every frequency line, and the first kKeptOfASort lines of
  // each sort that hold a number they do not carry, and of typographic dash lines (see
  // LineRead::dash_sign). Other lines are only counted.
  std::vector<LineRead> lines;
  // Lines holding a number beyond those kept (typographic dash lines are not counted).
  std::int64_t lines_left_out = 0;
  std::int64_t line_count = 0;      // lines read, the last one included
  bool add_offset = false;          // the sign mode at the end
  bool complete = false;            // read to the end without a failure
  std::int64_t extra_frequency_line = 0;  // a 25th frequency line, which ends the run
  // The number being converted, so that a failure there can be told with its line; line 0
  // once the reading is complete.
  struct {
    std::int64_t line = 0;
    std::string written;
    std::size_t digits = 0;  // significant, as far as they are kept
  } converting;
};
