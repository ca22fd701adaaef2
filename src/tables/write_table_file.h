// The include files on the disk.
#pragma once

#include <string>

#include "bandplan/band_table.h"

// Replaces file_name with the table of point (1 lower, 2 middle, 3 upper frequency), whole or
// not at all. Raises what TableText and ReplaceFile raise.
void WriteTableFile(const std::string& file_name, const BandTable& table, int point);
