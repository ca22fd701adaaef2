// The band-plan reader on any bytes: at most 24 entries, nothing stored past the count,
// every failure one of the five with its message, at most 20 diagnostics and a line that
// counts the rest, and the same table and diagnostics whatever blocks the bytes arrive in.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "bandplan/read_band_plan.h"
#include "chunked_source.h"
#include "fuzz_checks.h"

namespace {

// The table as bytes, or the failure's class and message.
std::string TableOrFailure(ByteSource& plan, Diagnostics& diagnostics) {
  try {
    const BandTable table = ReadBandPlan(plan, diagnostics);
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
    Expect(failure.kind == FailureKind::ERangeError || failure.kind == FailureKind::EOverflow,
           "a reading failure other than range or overflow");
    diagnostics.AddFailureContext(failure);
    return ClassName(failure.kind) + std::string(": ") + failure.message;
  }
}

void CheckDiagnostics(const std::string& text) {
  std::size_t lines = 0;
  for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
    Expect(text.compare(start, 11, "vfotables: ") == 0, "a diagnostic without the program");
    ++lines;
  }
  Expect(text.empty() || text.back() == '\n', "a diagnostic without its LF");
  Expect(lines <= Diagnostics::kMaxShown + 1, "more than 20 diagnostics and the count");
}

// The table or the failure, then the diagnostics.
std::string Outcome(ByteSource& plan) {
  Diagnostics diagnostics("bands.txt");
  const std::string outcome = TableOrFailure(plan, diagnostics);
  const std::string text = diagnostics.Text("vfotables");
  CheckDiagnostics(text);
  return outcome + text;
}

}  // namespace

// The first byte chooses the block size of the second reading; the rest is the plan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] % 16 + 1;
  const std::string_view plan(reinterpret_cast<const char*>(data + 1), size - 1);
  MemorySource whole(plan);
  ChunkedSource chunked(plan, chunk);
  Expect(Outcome(whole) == Outcome(chunked), "the blocks change the table or the diagnostics");
  return 0;
}
