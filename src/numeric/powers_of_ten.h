// Scaling by powers of ten the way number conversion and frequency text need it.
#pragma once

#include <cstdint>

#include "numeric/extended.h"

// 10^n correctly rounded, for n in 0..31, in 32..480 by steps of 32, or in 512..4608 by
// steps of 512; any other n raises kNoSuchPower.
Extended PowerOfTen(int n);

// x × 10^n for n > 0, x ÷ 10^-n for n < 0, in up to three rounded steps: by 10^(|n| mod 32),
// then by 10^(32 × ((|n| div 32) mod 16)), then by 10^(512 × (|n| div 512)), each step
// skipped when its factor is 1. Beyond the table, the third step becomes 10^4608 as often as
// needed and then 10^(512 × what remains), after the first two steps like any third step.
Extended ScaleByPowerOfTen(Extended x, std::int64_t n);
