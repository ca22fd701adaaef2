// The band-plan reader on any bytes: at most 24 entries, nothing stored past the count,
// every failure one of the five with its message, and the same table whatever the blocks
// the bytes arrive in.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "bandplan/read_band_plan.h"
#include "chunked_source.h"
#include "fuzz_checks.h"

namespace {

// The table as bytes, or the failure's class and message.
std::string Outcome(ByteSource& plan) {
  try {
    const BandTable table = ReadBandPlan(plan);
    Expect(table.EntryCount >= 0 && table.EntryCount <= 24, "more than 24 entries");
    std::string bytes(reinterpret_cast<const char*>(&table.EntryCount), sizeof table.EntryCount);
    for (int k = 1; k <= 24; ++k) {
      Expect(std::isfinite(table.InputFreq[k]) && std::isfinite(table.VfoFreq[k]),
             "an entry that is not finite");
      if (k > table.EntryCount) {
        Expect(table.InputFreq[k] == 0 && table.VfoFreq[k] == 0, "an entry past the count");
      }
      for (const double value : {table.InputFreq[k], table.VfoFreq[k]}) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
      }
    }
    for (const double value : {table.RefClock, table.IfOffset}) {
      bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    return bytes;
  } catch (const Failure& failure) {
    CheckFailure(failure);
    Expect(failure.class_name == "ERangeError" || failure.class_name == "EOverflow",
           "a reading failure other than range or overflow");
    return failure.class_name + ": " + failure.message;
  }
}

}  // namespace

// The first byte chooses the block size of the second reading; the rest is the plan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] % 16 + 1;
  const std::string_view plan(reinterpret_cast<const char*>(data + 1), size - 1);
  MemorySource whole(plan);
  ChunkedSource chunked(plan, chunk);
  Expect(Outcome(whole) == Outcome(chunked), "the blocks change the table");
  return 0;
}
