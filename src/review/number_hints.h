// What a run says of a number field that breaks the number syntax: what it reads as, and the
// likely cause where it is plain (a unit against the number, a decimal comma, a letter for
// a digit, a line without "=").
#pragma once

#include <string>
#include <vector>

#include "bandplan/reading.h"

// band: the other frequencies of the line's band, which tell a thousands mark from a
// decimal comma where either reads.
std::string NotAPlainNumber(const LineRead& line, const std::vector<double>& band = {});
// The number meant ("-7100") where a field starts with a minus, en or em dash in UTF-8
// before a plain number; else empty.
std::string TypographicMinus(const std::string& field);
