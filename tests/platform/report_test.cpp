/*
 * Checks the text shown for a failure and the address a raised one carries. Failures built by hand
 * pin down the text: eight hex digits, and a closing point unless the message is empty or already
 * has one. The address test raises real failures through Catch and compares where they came from.
 */
#include "platform/report.h"

#include <gtest/gtest.h>

namespace {

Failure Catch(void (*raise)()) {
  try {
    raise();
  } catch (const Failure& failure) {
    return failure;
  }
  return {FailureKind::EInOutError, "not raised", 0, {}, 0, {}};
}

TEST(ReportTest, ShowsClassModuleAddressAndMessage) {
  const struct {
    Failure failure;
    const char* expected;
  } cases[] = {
      {{FailureKind::EInOutError, "File not found", 0x1A2B, "bands.txt", 2, {}},
       "Exception EInOutError in module vfotables at 00001A2B.\nFile not found."},
      {{FailureKind::ERangeError, "Ends with a point.", 0, {}, 0, {}},
       "Exception ERangeError in module vfotables at 00000000.\nEnds with a point."},
      {{FailureKind::EOverflow, "", 0xFFFFFFFF, {}, 0, {}}, "Exception EOverflow in module vfotables at FFFFFFFF.\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportText(c.failure, "vfotables"), c.expected);
}

// Kept out of line so that both Catch calls run the same raising site; inlined copies could have
// different addresses.
[[gnu::noinline]] void RaiseRange() { RaiseRangeError(); }

TEST(ReportTest, EachDetectionSiteHasItsOwnStableAddress) {
  const Failure range = Catch(RaiseRange);
  const Failure overflow = Catch([] { RaiseOverflow(); });
  EXPECT_EQ(range.kind, FailureKind::ERangeError);
  EXPECT_EQ(range.message, "Range check error");
  EXPECT_EQ(Catch(RaiseRange).address, range.address) << "the same site, the same address";
  EXPECT_NE(range.address, overflow.address);
}

}  // namespace
