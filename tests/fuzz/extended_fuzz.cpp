// The extended type against the host's x87 long double on fuzzed operands, bit for bit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "fuzz_checks.h"
#include "numeric/extended.h"
#include "x87.h"

namespace {

// Any sign, exponent and significand, made canonical: the top bit set exactly for normals.
Extended Canonical(std::uint16_t top, std::uint64_t sig) {
  // Exponent 0x7FFF would encode an infinity or NaN, so it drops to 0x7FFE, the largest finite
  // one: top 0xFFFF gives a negative value with exponent 0x7FFE.
  const auto exponent =
      static_cast<std::uint16_t>((top & 0x7FFF) == 0x7FFF ? 0x7FFE : top & 0x7FFF);
  const std::uint64_t kTop = std::uint64_t{1} << 63;
  sig = exponent == 0 ? sig & ~kTop : sig | kTop;
  return Extended::FromBits((top & 0x8000) != 0, exponent, sig);
}

// The value fills ten bytes and the rest of a long double is padding, which may differ. Comparing
// bits also tells -0 from +0, which == would not.
bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// Our result or failure against the host's: an infinite or NaN host result must be the failure.
template <typename Ours>
void Compare(Ours ours, long double host, bool zero_divisor) {
  Extended result;
  const std::optional<Failure> failure = CaughtFailure([&] { result = ours(); });
  if (!failure) {
    Expect(std::isfinite(host) && SameBits(ToLongDouble(result), host),
           "arithmetic differs from x87");
    return;
  }
  CheckFailure(*failure);
  // NaN is tested first because 0 / 0 also has a zero divisor but is an invalid operation, while 1
  // / 0 is infinite and gives EZeroDivide. A finite host result leaves "none", which fails the
  // check.
  const char* expected = std::isnan(host)   ? "EInvalidOp"
                         : zero_divisor     ? "EZeroDivide"
                         : std::isinf(host) ? "EOverflow"
                                            : "none";
  Expect(ClassName(failure->kind) == std::string(expected), "failure differs from x87");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The operands use 20 bytes in this order; an empty input is zero-padded and tests +0 with +0.
  const auto a_sig = Take<std::uint64_t>(data, size);
  const auto a_top = Take<std::uint16_t>(data, size);
  const auto b_sig = Take<std::uint64_t>(data, size);
  const auto b_top = Take<std::uint16_t>(data, size);
  const Extended a = Canonical(a_top, a_sig);
  const Extended b = Canonical(b_top, b_sig);
  // Volatile makes the host compute at run time instead of the compiler folding the results.
  volatile long double x = ToLongDouble(a);
  volatile long double y = ToLongDouble(b);
  Compare([&] { return a + b; }, x + y, false);
  Compare([&] { return a - b; }, x - y, false);
  Compare([&] { return a * b; }, x * y, false);
  Compare([&] { return a / b; }, x / y, b.IsZero());
  Expect((a < b) == (x < y), "comparison differs from x87");
  double ours = 0;
  const std::optional<Failure> to_double = CaughtFailure([&] { ours = a.ToDouble(); });
  if (!to_double) {
    const double host = static_cast<double>(x);
    Expect(std::memcmp(&ours, &host, sizeof ours) == 0, "rounding to double differs");
  } else {
    // A double's exponent range is narrower, so 2^2000 is finite in x87 yet must overflow here.
    Expect(to_double->kind == FailureKind::EOverflow && std::isinf(static_cast<double>(x)),
           "rounding to double failed where x87 did not overflow");
  }
  const long double rounded = std::nearbyintl(x);
  // 2^63 is one past the largest int64, while -2^63 still fits. The cast below runs only when this
  // holds, as it is undefined outside the range.
  const bool fits = rounded >= -0x1p63L && rounded < 0x1p63L;
  std::string integer;
  const std::optional<Failure> to_integer =
      CaughtFailure([&] { integer = std::to_string(a.ToInt64()); });
  if (to_integer) {
    CheckFailure(*to_integer);
    integer = ClassName(to_integer->kind);
  }
  Expect(integer == (fits ? std::to_string(static_cast<std::int64_t>(rounded)) : "EInvalidOp"),
         "rounding to an integer differs from x87");
  return 0;
}
