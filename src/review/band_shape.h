// The shape of the plan's bands: 3 lines each, lower, middle and upper in this order, and
// only whole bands.
#pragma once

#include "review/diagnostics.h"
#include "review/plan_facts.h"

// A band whose frequencies are out of order.
void ReviewBandOrder(const PlanFacts& facts, const EntryFlags& explained, Diagnostics& diagnostics);
// Where the lines name their bands, the first band whose lines are not a multiple of 3: every
// band after it is read shifted. Returns whether it told one.
bool ReviewBandNames(const PlanFacts& facts, Diagnostics& diagnostics);
// No frequency lines, or a last band left short.
void ReviewMissingLines(const PlanFacts& facts, Diagnostics& diagnostics);
