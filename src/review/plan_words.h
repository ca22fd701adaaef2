// The words of a plan's line names that tell what the line is: a band ("80m", "70cm") or a
// unit ("MHz"), as builders write them in front of a frequency or in a note.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The words of a text, split at blanks and tabs.
std::vector<std::string> WordsOf(std::string_view text);

// "160m", "2m", "1.25m", "70cm", any case.
bool IsBandWord(const std::string& word);
// "Hz", "kHz", "MHz", "GHz", any case.
bool IsUnitWord(const std::string& word);
// Whether a line's name calls it the clock: "clock", "REFCLK", "xtal", "osc", any case.
bool NamesTheClock(const std::string& name);

// The band a frequency line's name gives: its first band word ("80m" of "80m low"), else
// its first word ("3" of "3 lo", "0.472MHz" of "0.472MHz start"); empty when none, or
// when the first word numbers an entry ("1.2").
std::string BandKey(std::string_view name);
