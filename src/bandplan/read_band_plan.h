// The band-plan reader.
#pragma once

#include "bandplan/reading.h"
#include "core/byte_source.h"

// Line 1 gives the reference clock, line 2 the offset, each as the number after the first
// "=". After them, a line starting with "+" makes the following frequencies add the offset,
// one starting with "-" subtract it (the start-up mode), one starting with a digit is the
// next frequency (its number after the first "=", or the whole line when it has none), and
// any other line, empty ones included, is a comment. A Ctrl-Z at the start of line 4 or any
// later line ends the plan; lines 1 to 3 are always read.
//
// A number starts at the first byte after the "=" that is not a blank or a tab and ends at
// the next blank or tab, so "clock=100000 kHz" and "40m=7.1 ; CW" read as written. Only
// what reading.h lists is kept of a line, so memory stays small whatever the lines.
//
// Fills `reading` as it goes, so that what was read before a failure is there to be told.
// Raises ERangeError on a 25th frequency, before its number is read; the arithmetic's
// NumericFault (kOverflow) for a number or a VFO frequency beyond the double range; and
// whatever plan raises.
void ReadBandPlan(ByteSource& plan, Reading& reading);
