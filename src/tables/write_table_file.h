// The include files: one PIC assembler table of tuning words per point of the bands.
#pragma once

#include <string>

#include "bandplan/band_table.h"

// The text of the table of one point (1 lower, 2 middle, 3 upper frequency): a heading,
// then for each of the 8 bands four retlw lines returning its tuning word's bytes, least
// significant first, the first with a comment of the input and VFO frequencies, and an
// empty line. Lines end in CR LF. Raises what TuningWord raises.
std::string TableText(const BandTable& table, int point);

// Replaces file_name with the table of point, whole or not at all.
void WriteTableFile(const std::string& file_name, const BandTable& table, int point);
