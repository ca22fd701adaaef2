// Judging a plan: every diagnostic about it, worded here and nowhere else, from the whole
// reading. What a plan as documented holds gives none.
#pragma once

#include "bandplan/reading.h"
#include "core/failure.h"
#include "review/diagnostics.h"
#include "review/file_near_miss.h"

// What looks mistaken in the plan, each on its line: a number field that breaks the number
// syntax, a clock or offset line without a number, a line that looks like a frequency or
// "+"/"-" line but is not read as one (indented, or a word first), numbers in another unit
// than the frequencies, a band out of order, a VFO frequency outside 0 to the clock or above
// half of it, fewer than 24 frequencies, an empty plan, a plan saved as UTF-16. What will make
// the tables fail is told as such, each entry that will, so the run's cause is among them.
// A reading that a failure cut short is judged as far as it got.
void ReviewPlan(const Reading& reading, Diagnostics& diagnostics);

// What ReviewPlan says of line 1, the clock line, alone: for a calibration, which reads no
// more of the plan than its first two lines, and says of them what a run says.
void ReviewClockLine(const Reading& reading, Diagnostics& diagnostics);

// The cause of a failure that ended the run, told from the reading: a 25th frequency line, a
// file the system refused (with a name nearly the plan's found nearby, and what to do), a
// number too large on its line; otherwise the expected failure the tables met, or, when none
// was expected, the failure's own message.
void ReviewFailure(const Reading& reading, const Failure& failure, Diagnostics& diagnostics,
                   const NearbyNames& nearby = {});
