// The text of an include file: one PIC assembler table of tuning words per point of the bands.
#pragma once

#include <cstdint>
#include <string>

#include "bandplan/band_table.h"

// The tuning word of band b's point p (1 lower, 2 middle, 3 upper frequency), as that point's
// table holds it: the lower table takes its word through a double, the others do not. Raises
// what TuningWord raises.
std::uint32_t TableWord(const BandTable& table, int band, int point);

// The text of the table of one point: a heading, then for each of the 8 bands four retlw
// lines returning its tuning word's bytes, least significant first, the first with a comment
// of the input and VFO frequencies, and an empty line. Lines end in CR LF. Raises what
// TuningWord raises.
std::string TableText(const BandTable& table, int point);
