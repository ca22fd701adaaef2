// The text of an include file: one PIC assembler table of tuning words per point of the bands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "bandplan/band_table.h"

// The names of the three tables, lower, middle and upper point: "min.inc", "mid.inc",
// "max.inc".
extern const std::array<const char*, 3> kTableFileNames;

// The tuning word of every entry, as its point's table holds it: the lower table takes its
// word through a double, the others do not. Made table by table, band by band, so the first
// entry without a word is the first the tables need. Raises what TuningWord raises.
std::array<std::uint32_t, kEntries> TableWords(const BandTable& table);

// The text of the table of one point (1 lower, 2 middle, 3 upper frequency): a heading, then
// for each of the 8 bands four retlw lines returning its tuning word's bytes, least
// significant first, the first with a comment of the input and VFO frequencies, and an empty
// line. Lines end in CR LF.
std::string TableText(const BandTable& table, const std::array<std::uint32_t, kEntries>& words,
                      int point);
