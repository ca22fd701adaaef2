// The band-plan reader.
#pragma once

#include <string>

#include "bandplan/band_table.h"
#include "bandplan/diagnostics.h"
#include "platform/byte_source.h"

// Line 1 gives the reference clock, line 2 the offset, each as the number after the first
// "=". After them, a line starting with "+" makes the following frequencies add the offset,
// one starting with "-" subtract it (the start-up mode), one starting with a digit is the
// next frequency (its number after the first "=", or the whole line when it has none), and
// any other line, empty ones included, is a comment. A Ctrl-Z at the start of line 4 or any
// later line ends the plan; lines 1 to 3 are always read.
//
// A number starts at the first byte after the "=" that is not a blank or a tab and ends at
// the next blank or tab, so "clock=100000 kHz" and "40m=7.1 ; CW" read as written. Only
// that field and how a line starts are kept, so memory stays small whatever the lines.
//
// What looks mistaken goes to diagnostics with its line: a number field that breaks the
// number syntax, a clock or offset line without a number, a line that looks like a frequency
// or "+"/"-" line but is not read as one (indented, or a word first), numbers in another unit
// than the frequencies, a band out of order, a VFO frequency outside 0 to the clock or above
// half of it, fewer than 24 frequencies, an empty plan, a plan saved as UTF-16. What will make
// the tables fail is told as such, each entry that will, so the run's cause is among them. A
// plan of 24 frequencies as documented gives none.
//
// Raises ERangeError on a 25th frequency (its line goes to diagnostics first), EOverflow for
// a number or a VFO frequency beyond the double range, and whatever plan raises.
BandTable ReadBandPlan(ByteSource& plan, Diagnostics& diagnostics);

// The plan in the file file_name; raises EInOutError for the file.
BandTable ReadBandPlan(const std::string& file_name, Diagnostics& diagnostics);
