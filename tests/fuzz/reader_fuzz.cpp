// The whole run on any bytes: at most 24 entries, nothing stored past the count, every
// failure one of the five with its message, at most 20 diagnostics and a line that counts
// the rest, the failure's cause the one error among them, and the same outcome whatever
// blocks the bytes arrive in.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "run_plan.h"

namespace {

// The table as bytes, or the failure's report.
std::string TableOrReport(const RunOutcome& outcome) {
  if (!outcome.report.empty()) return MaskedReport(outcome);
  const BandTable& table = outcome.reading.table;
  Expect(table.EntryCount >= 0 && table.EntryCount <= 24, "more than 24 entries");
  std::string bytes(reinterpret_cast<const char*>(&table.EntryCount), sizeof table.EntryCount);
  for (std::size_t i = 0; i < kEntries; ++i) {
    Expect(std::isfinite(table.InputFreq[i]) && std::isfinite(table.VfoFreq[i]),
           "an entry that is not finite");
    if (i >= static_cast<std::size_t>(table.EntryCount)) {
      Expect(table.InputFreq[i] == 0 && table.VfoFreq[i] == 0, "an entry past the count");
    }
    for (const double value : {table.InputFreq[i], table.VfoFreq[i]}) {
      bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
  }
  for (const double value : {table.RefClock, table.IfOffset}) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  for (const std::string& text : outcome.texts) bytes += text;
  return bytes;
}

// Each line about the plan or about none, and exactly one error when the run failed.
void CheckDiagnostics(const std::string& text, bool failed) {
  std::size_t lines = 0;
  std::size_t errors = 0;
  for (std::size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
    Expect(
        text.compare(start, 10, "bands.txt:") == 0 || text.compare(start, 11, "vfotables: ") == 0,
        "a diagnostic about neither the plan nor the program");
    const std::size_t end = text.find('\n', start);
    if (text.substr(start, end - start).find(": error: ") != std::string::npos) ++errors;
    ++lines;
  }
  Expect(text.empty() || text.back() == '\n', "a diagnostic without its LF");
  Expect(lines <= Diagnostics::kMaxShown + 1, "more than 20 diagnostics and the count");
  Expect(errors == (failed ? 1u : 0u),
         "a failed run without its one cause, or an error without one");
}

// The table or the report, then the diagnostics.
std::string Outcome(const std::string& plan, std::size_t chunk) {
  const RunOutcome outcome = RunPlan(plan, chunk);
  const std::string text = outcome.diagnostics.Text("vfotables");
  CheckDiagnostics(text, !outcome.report.empty());
  return TableOrReport(outcome) + text;
}

}  // namespace

// The first byte chooses the block size of the second run; the rest is the plan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t chunk = data[0] % 16 + 1;
  const std::string plan(reinterpret_cast<const char*>(data + 1), size - 1);
  Expect(Outcome(plan, 0) == Outcome(plan, chunk),
         "the blocks change the table, the report or the diagnostics");
  return 0;
}
