/*
 * Checks the report of a failure against exact text, and that a failure carries the address of the
 * place that raised it: the same each time from one place, another from a second place.
 */
#include "core/report.h"

#include <gtest/gtest.h>

#include "caught_failure.h"

namespace {

TEST(ReportTest, ShowsClassModuleAddressAndMessage) {
  // A message without a point gets one, while one that ends in a point, or is empty, stays as it
  // is.
  const struct {
    FailureKind kind;
    const char* message;
    std::uint32_t address;
    const char* expected;
  } cases[] = {
      {FailureKind::EInOutError, "File not found", 0x1A2B,
       "Exception EInOutError in module vfotables at 00001A2B.\nFile not found."},
      {FailureKind::ERangeError, "Ends with a point.", 0,
       "Exception ERangeError in module vfotables at 00000000.\nEnds with a point."},
      {FailureKind::EOverflow, "", 0xFFFFFFFF, "Exception EOverflow in module vfotables at FFFFFFFF.\n"},
  };
  for (const auto& c : cases) {
    const Failure failure{c.kind, c.message, nullptr, {}, 0, {}};
    EXPECT_EQ(ReportText(failure, "vfotables", c.address), c.expected);
  }
}

// Kept out of line so that both calls below raise from one place; inlined copies could have an
// address each.
[[gnu::noinline]] void RaiseRange() { RaiseRangeError(); }

TEST(ReportTest, EachDetectionSiteHasItsOwnStableAddress) {
  const Failure range = CaughtFailure(RaiseRange).value();
  const Failure overflow =
      CaughtFailure([] { RaiseAt(FailureKind::EOverflow, __builtin_return_address(0)); }).value();
  EXPECT_EQ(range.kind, FailureKind::ERangeError);
  EXPECT_EQ(range.message, "Range check error");
  EXPECT_EQ(CaughtFailure(RaiseRange).value().site, range.site) << "the same site, the same address";
  EXPECT_NE(range.site, overflow.site);
}

}  // namespace
