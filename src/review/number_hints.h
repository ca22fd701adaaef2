// What a run says of a number field that breaks the number syntax: what it reads as, and the
// likely cause where it is plain (a unit against the number, a decimal comma, a letter for
// a digit, a line without "=").
#pragma once

#include <string>
#include <vector>

#include "bandplan/reading.h"

// band: the other frequencies of the line's band, which tell a thousands mark from a
// decimal comma where either reads.
// meant_fits: where the caller knows that the number meant with letters read as digits fits
// the plan (a clock or an offset), for a letter first or last in the number.
std::string NotAPlainNumber(const LineRead& line, const std::vector<double>& band = {},
                            bool meant_fits = false);
// "the letter O in the number: write 3500", where letters O and l (or I) read as digits make
// the field the number meant: any that stand among digits, or one first or last where that
// number fits, among the band's other frequencies or as meant_fits says; else empty.
std::string LettersForDigits(const LineRead& line, const std::vector<double>& band,
                             bool meant_fits);
// The number meant ("-7100") where a field starts with a minus, en or em dash in UTF-8
// before a plain number; else empty.
std::string TypographicMinus(const std::string& field);
