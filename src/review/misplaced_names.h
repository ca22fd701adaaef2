// A frequency line whose band's name stands where its number is read: written after the
// "=" ("1810=160m low"), or with a ":" for the "=" ("160m high: 2000"). The line's text
// shows it, whatever the number read.
#pragma once

#include <cstddef>

#include "review/diagnostics.h"
#include "review/plan_facts.h"

// Whether entry i's line is such a line, so that what its number reads as is left be.
bool NameMisplaced(const PlanFacts& facts, std::size_t i);

// Returns the entries it explained: those of such lines.
EntryFlags ReviewMisplacedNames(const PlanFacts& facts, Diagnostics& diagnostics);
