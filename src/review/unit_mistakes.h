// Numbers written in another unit than the plan's: one frequency among the others ("14.175"
// among kHz), or the clock or the offset.
#pragma once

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
