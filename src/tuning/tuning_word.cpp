/*
 * Multiplies two extended-precision factors and narrows the product to 32 bits.
 */
#include "tuning/tuning_word.h"

#include "numeric/extended.h"
#include "core/failure.h"

std::uint32_t TuningWord(double vfo, double refClock, bool viaDouble) {
  const Extended k65536 = Extended::FromUint64(65536);
  const Extended q1 = k65536 / Extended::FromDouble(refClock);
  const Extended q2 = Extended::FromDouble(vfo) * k65536;
  Extended p = q1 * q2;
  if (viaDouble) p = Extended::FromDouble(p.ToDouble());
  const std::int64_t word = p.ToInt64();
  // Checked while still 64 bits wide: the cast below would turn 4294967296 into 0.
  if (word < 0 || word > 0xFFFFFFFF) RaiseRangeError();
  return static_cast<std::uint32_t>(word);
}
