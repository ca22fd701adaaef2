// What the review judges a plan by, computed once from the reading: its numbers as written,
// its unit, and the lines that matter to more than one judgement. Each pass of the review
// reads these and tells what it finds; none changes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bandplan/reading.h"
#include "review/plan_units.h"

// Per table entry: whether a pass has explained the entry (as a note read as a frequency, or
// a slip of the unit), so that later passes leave it be.
using EntryFlags = std::array<bool, kEntries>;

struct PlanFacts {
  explicit PlanFacts(const Reading& plan);

  const Reading& reading;
  const BandTable& table;
  std::size_t count = 0;  // frequency lines read
  WrittenNumber clock;
  WrittenNumber offset;
  std::array<WrittenNumber, kEntries> entries;
  std::array<const LineRead*, kEntries> entry_lines{};
  EntryFlags misread{};              // a number field with no digits, or not a plain number
  int unit = kNoUnit;                // the plan's unit, where its frequencies show one
  std::int64_t note_line = 0;        // a note read as a frequency line (NoteReadAsFrequency)
  std::int64_t first_lookalike = 0;  // the first comment that looks like a frequency line
  std::int64_t dashes_line = 0;      // the first line of dashes that turned adding off
  // Every number reads as written, every band's signal frequencies ascend, and every VFO
  // frequency lies from 0 to half the clock: the plan means what it says, whatever it tunes,
  // so no judgement of its units, order or ranges applies.
  bool consistent = false;
  bool numbers_fit = false;  // as consistent, the words after the numbers aside
  // The clock's and the offset's unit words name two units, each what its line is in its own.
  bool unit_words_disagree = false;
};

// Whether a band's frequencies a, b, c are in order, lower, middle and upper: ascending, or,
// in a band of VFO = IF - signal written negative, ascending signal frequencies.
bool InOrder(double a, double b, double c);

// The plan's own text of a line's number, where it is a plain one of reasonable length; else
// the value it reads as.
WrittenNumber WrittenOf(const LineRead& line);

// The frequency line that reads most surely as a note (the first of those alike), where the
// plan holds more frequency lines than it should or not whole bands of them; 0 for none.
std::int64_t NoteReadAsFrequency(const Reading& reading);

// Entry i as people count it: "band 2's upper frequency".
std::string EntryName(std::size_t i);
extern const char* const kPointNames[3];
// The entry's place in table order, from 1: what the tables need first fails first.
int OrderOf(std::size_t i);
// Lines as a list of runs: "lines 7-15, 20-27", "line 4".
std::string LinesList(const std::vector<std::int64_t>& lines);
// The lines of entries first to end.
std::vector<std::int64_t> LinesOf(const PlanFacts& facts, std::size_t first, std::size_t end);
// A VFO frequency that has a tuning word with this clock: from 0 to below the clock by more
// than half a word's step.
bool InRange(double vfo, double clock);
// Whether every entry not explained has a word with this clock, offset and sign, and lies
// below half the clock: whether the plan so changed is silent about its ranges.
bool AllInRange(const PlanFacts& facts, const EntryFlags& explained, double clock, double offset,
                bool all_add = false);
// Whether the clock written with one digit left out could be why VFO frequencies have no
// word: a digit put back makes a number below the next power of ten but one, so where a
// plausible clock below that gives every entry its word, the plan cannot tell a digit left
// out from another cause that fits.
bool ADigitLeftOutOfTheClockFits(const PlanFacts& facts, const EntryFlags& explained);
// number times factor, written with as many decimals as the plan wrote less those the
// factor takes.
std::string Rescaled(const WrittenNumber& number, double factor);
// "in kHz (1810 on line 4)": the plan's unit and the first frequency that lies in a
// receiver's range in it.
std::string UnitExample(const PlanFacts& facts, const EntryFlags& explained, int unit);
