#include "tables/plan_tables.h"

#include <new>

#include "bandplan/diagnostics.h"
#include "bandplan/read_band_plan.h"
#include "platform/byte_source.h"
#include "platform/report.h"
#include "tables/table_text.h"

namespace {

// The names the program's report and diagnostics give, whatever the caller.
constexpr char kProgram[] = "vfotables";
constexpr char kPlanName[] = "bands.txt";

}  // namespace

PlanTables MakePlanTables(std::string_view plan) {
  PlanTables result;
  Diagnostics diagnostics(kPlanName);
  try {
    MemorySource source(plan);
    result.table = ReadBandPlan(source, diagnostics);
    for (int point = 1; point <= kPoints; ++point) {
      result.texts[static_cast<std::size_t>(point - 1)] = TableText(result.table, point);
    }
    for (int band = 1; band <= kBands; ++band) {
      for (int point = 1; point <= kPoints; ++point) {
        const int k = kPoints * (band - 1) + point;
        result.words[static_cast<std::size_t>(k - 1)] = TableWord(result.table, band, point);
      }
    }
    result.diagnostics = diagnostics.Text(kProgram);
    result.diagnostic_entries = diagnostics.Entries();
    return result;
  } catch (const Failure& failure) {
    result = PlanTables{};
    diagnostics.AddFailureContext(failure);
    result.diagnostics = diagnostics.Text(kProgram);
    result.diagnostic_entries = diagnostics.Entries();
    result.report = ReportText(failure, kProgram) + "\r\n";  // as WriteReport writes it
  } catch (const std::bad_alloc&) {
    result = PlanTables{};
    result.report = ReportText(OutOfMemory(), kProgram) + "\r\n";
  }
  return result;
}
