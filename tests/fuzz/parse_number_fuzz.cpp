// Number conversion on any bytes: never a crash, only an overflow as failure, and a field
// with a syntax fault reads as its leading digits run together.
#include <cmath>
#include <optional>
#include <string_view>

#include "bandplan/parse_number.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string_view field(reinterpret_cast<const char*>(data), size);
  const std::optional<Failure> failure = CaughtFailure([&] {
    const ParsedNumber parsed = ParseNumber(field);
    Expect(std::isfinite(parsed.value), "a value that is not finite");
    Expect(parsed.error_position <= field.size() + 1, "an error position past the field");
    if (parsed.error_position != 0) {
      Expect(!std::signbit(parsed.value), "a faulty field kept its sign");
    }
  });
  if (failure) {
    CheckFailure(*failure);
    Expect(failure->kind == FailureKind::EOverflow, "a failure other than overflow");
  }
  return 0;
}
