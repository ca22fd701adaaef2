// The tuning word against the same steps on the host's x87 long double, including which
// failure each input raises.
#include <cmath>
#include <cstring>

#include "fuzz_checks.h"
#include "tuning/tuning_word.h"

namespace {

// The host's word for the fixed order of steps, or the failure it stands for.
std::string HostOutcome(double vfo, double clock, bool via_double) {
  // 65536 ÷ clock comes first, so the clock's faults show before the frequency's.
  if (!std::isfinite(clock)) return "EInvalidOp";
  if (clock == 0) return "EZeroDivide";
  if (!std::isfinite(vfo)) return "EInvalidOp";
  volatile long double q1 = 65536.0L / clock;
  volatile long double q2 = vfo * 65536.0L;
  volatile long double p = q1 * q2;
  if (std::isinf(p)) return "EOverflow";
  if (std::isnan(p)) return "EInvalidOp";
  if (via_double) {
    const double rounded = static_cast<double>(p);
    if (std::isinf(rounded)) return "EOverflow";
    p = rounded;
  }
  const long double word = std::nearbyintl(p);
  if (!(word >= -0x1p63L && word < 0x1p63L)) return "EInvalidOp";
  if (word < 0 || word > 4294967295.0L) return "ERangeError";
  return std::to_string(static_cast<std::uint32_t>(word));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto vfo = Take<double>(data, size);
  const auto clock = Take<double>(data, size);
  const bool via_double = (Take<std::uint8_t>(data, size) & 1) != 0;
  std::string ours;
  const std::optional<Failure> failure =
      CaughtFailure([&] { ours = std::to_string(TuningWord(vfo, clock, via_double)); });
  if (failure) {
    CheckFailure(*failure);
    ours = ClassName(failure->kind);
  }
  Expect(ours == HostOutcome(vfo, clock, via_double), "tuning word differs from x87");
  return 0;
}
