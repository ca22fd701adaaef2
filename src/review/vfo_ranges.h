// The VFO frequencies without a tuning word (below 0, not below the clock, so close to it
// that the word rounds to 2^32) and those above half the clock, each kind told once, with
// the likely cause where the text shows it and the change it names makes the plan silent.
#pragma once

#include "review/diagnostics.h"
#include "review/plan_facts.h"
#include "review/unit_mistakes.h"

// units: the clock or offset told as in another unit already, which no cause repeats.
void ReviewVfoRanges(const PlanFacts& facts, const EntryFlags& explained, const UnitsTold& units,
                     Diagnostics& diagnostics);
