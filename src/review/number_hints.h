// What a run says of a number field that breaks the number syntax: what it reads as, and the
// likely cause where it is plain (a unit against the number, a decimal comma, a letter for
// a digit, a line without "=").
#pragma once

#include <string>

#include "bandplan/reading.h"

std::string NotAPlainNumber(const LineRead& line);
