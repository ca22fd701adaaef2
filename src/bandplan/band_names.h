// Each band as the plan names it, for a page that lists them.
#pragma once

#include <array>
#include <string>

#include "bandplan/reading.h"

// The whole words that the texts before the "=" of a band's three lines start with alike
// ("160m" of "160m low", "160m mid", "160m high"), else the text before the "=" of its lower
// frequency's line; blanks trimmed, CRs dropped, at most 24 bytes; "band N" where that is
// empty or the band has no line.
std::array<std::string, kBands> BandNames(const Reading& reading);
