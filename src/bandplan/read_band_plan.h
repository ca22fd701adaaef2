// The band-plan reader.
#pragma once

#include <string>

#include "bandplan/band_table.h"

// Line 1 gives the reference clock, line 2 the offset, each as the number after the first
// "=". After them, a line starting with "+" makes the following frequencies add the offset,
// one starting with "-" subtract it (the start-up mode), one starting with a digit is the
// next frequency (its number after the first "=", or the whole line when it has none), and
// any other line, empty ones included, is a comment.
//
// A number ends at the first blank after it, so "clock=100000 kHz" and "40m=7.1 ; CW" read as
// written. Raises EInOutError for the file, ERangeError on a 25th frequency, EOverflow for a
// number or a VFO frequency beyond the double range.
BandTable ReadBandPlan(const std::string& file_name);
