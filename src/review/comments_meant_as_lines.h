// Comments that a builder meant as lines of the plan: a second clock or offset line, which is
// never read, and a band whose frequency lines start with a letter, which leaves it out and
// moves every band after it, though no number is out of range.
#pragma once

#include "review/diagnostics.h"
#include "review/plan_facts.h"

void ReviewCommentsMeantAsLines(const PlanFacts& facts, Diagnostics& diagnostics);
