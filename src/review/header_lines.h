// Line 1 and line 2 are the clock and the offset, whatever they hold: what is told of them,
// and of a plan that has no such lines (empty, one line, UTF-16, CR line ends).
#pragma once

#include "review/diagnostics.h"
#include "review/plan_facts.h"

struct HeaderTold {
  bool quiet = false;            // the plan is empty or UTF-16: one diagnostic says it all
  bool only_clock_line = false;  // the plan is its clock line alone: told as such
};

HeaderTold ReviewHeaderLines(const PlanFacts& facts, Diagnostics& diagnostics);
