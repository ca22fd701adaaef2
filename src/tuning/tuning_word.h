// The synthesizer's tuning word: vfo × 2^32 ÷ refClock, rounded to an unsigned 32-bit word.
#pragma once

#include <cstdint>

// Computed in extended precision as (65536 ÷ refClock) × (vfo × 65536); this order is part
// of the result, since vfo × 2^32 ÷ refClock can round differently. viaDouble rounds that
// product to a double before it is rounded to an integer (ties to even either way); the min
// table does so, the others do not.
//
// The arithmetic raises its NumericFault for a zero clock (kDivideByZero), when viaDouble
// meets a product beyond the double range (kOverflow), and for a product beyond the 64-bit
// integer range (kInvalid); ERangeError is raised for a word outside 0..4294967295 (a VFO
// frequency at or above the clock, or below zero).
std::uint32_t TuningWord(double vfo, double refClock, bool viaDouble);
