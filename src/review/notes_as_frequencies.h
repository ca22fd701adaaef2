// A note that starts with a digit is a frequency line: told where it makes the plan hold too
// many frequency lines or not whole bands, since a band's name is no rule.
#pragma once

#include "review/diagnostics.h"
#include "review/plan_facts.h"

// Returns the entries it explained: the note's.
EntryFlags ReviewNotesReadAsFrequencies(const PlanFacts& facts, Diagnostics& diagnostics);
