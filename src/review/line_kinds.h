// Lines read as another kind than they look: sign lines that hold a number or draw a line of
// dashes, comments that look like frequency or sign lines, frequency lines whose number
// does not read as one.
#pragma once

#include "review/diagnostics.h"
#include "review/plan_facts.h"

void ReviewLineKinds(const PlanFacts& facts, Diagnostics& diagnostics);
