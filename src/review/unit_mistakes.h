// Numbers written in another unit than the plan's: one frequency among the others ("14.175"
// among kHz), or the clock or the offset.
#pragma once

#include <string>

#include "review/diagnostics.h"
#include "review/plan_facts.h"

// One frequency in another unit, told where the value as rescaled lies where receivers tune
// and near its band's other frequencies. Returns the entries it explained.
EntryFlags ReviewFrequencyUnits(const PlanFacts& facts, const EntryFlags& explained,
                                Diagnostics& diagnostics);

struct UnitsTold {
  bool clock = false;
  bool offset = false;
};
// The clock or the offset plainly in another unit than the frequencies: told where the
// value as rescaled is what a clock or an offset is and gives every entry a word.
UnitsTold ReviewClockAndOffsetUnits(const PlanFacts& facts, const EntryFlags& explained,
                                    Diagnostics& diagnostics);

// The clock a field with a decimal comma means where, read with a point, it is in another
// unit than the frequencies ("12,5" over kHz is 12500): the number to write; else empty.
std::string ClockMeant(const PlanFacts& facts);

// The clock a field with a unit glued on means where that unit is another than the
// frequencies' ("125MHz" over kHz is 125000): the number to write in their unit; else empty.
std::string ClockGluedUnitMeant(const PlanFacts& facts);

// Whether the clock field, read with a point for its comma, is still too low for the VFO
// frequencies, though a larger clock would take them: another unit, where the plan does not
// tell which.
bool ClockWithAPointTooLow(const PlanFacts& facts);
