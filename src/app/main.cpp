// vfotables: reads the band plan bands.txt and writes the tuning-word tables min.inc,
// mid.inc and max.inc. On failure, a two-line report on standard output and exit 1. What
// looks mistaken in the plan, and where a failure happened, goes to standard error.
#include <array>
#include <new>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "bandplan/diagnostics.h"
#include "bandplan/read_band_plan.h"
#include "platform/console.h"
#include "platform/program_image.h"
#include "platform/report.h"
#include "platform/startup.h"
#include "tables/table_text.h"
#include "tables/write_table_file.h"

namespace {

void WriteDiagnostics(const Diagnostics& diagnostics) {
  if (!diagnostics.empty()) WriteStandardError(diagnostics.Text(ProgramFileName()));
}

int MakeTables(std::vector<std::string>& replaced) {
  Diagnostics diagnostics("bands.txt");
  try {
    const BandTable table = ReadBandPlan("bands.txt", diagnostics);
    // Every word computed before any file is touched: a failure leaves all three tables.
    const std::array<std::string, 3> texts = {TableText(table, 1), TableText(table, 2),
                                              TableText(table, 3)};
    WriteTableFiles(texts, replaced);
    WriteDiagnostics(diagnostics);
    return 0;
  } catch (const Failure& failure) {
    diagnostics.AddFailureContext(failure);
    WriteDiagnostics(diagnostics);
    WriteReport(failure);
  } catch (const std::bad_alloc&) {
    WriteReport(OutOfMemory());
  }
  return 1;
}

// A window opened for this run alone closes as it ends: say how it went, and keep it open.
void SayHowItWent(int status, const std::vector<std::string>& replaced) {
  if (status == 0) {
    WriteStandardError("vfotables: made min.inc, mid.inc and max.inc from bands.txt\n");
  } else if (replaced.empty()) {
    WriteStandardError("vfotables: no table was changed; the lines above say why\n");
  } else {
    std::string names;
    for (const std::string& name : replaced) names += (names.empty() ? "" : ", ") + name;
    WriteStandardError("vfotables: only " + names + " replaced, the rest as they were; the "
                       "lines above say why\n");
  }
  WriteStandardError("Press Enter to close this window.\n");
  WaitForEnter();
}

}  // namespace

int main(int argc, char* argv[]) {
  OpenStandardStreams();
  EndCleanlyOnSignals();
  // A refusal, not a failure of the job: no report, and the status of a run used wrongly.
  if (StartedWithOthersRights()) {
    WriteStandardError(ProgramFileName() + ": not meant to be installed setuid or setgid; "
                       "run it with your own rights\n");
    return 2;
  }
  const Arguments arguments = ReadArguments(argc, argv);
  if (arguments.request != Request::kRun) return Answer(arguments);
  std::vector<std::string> replaced;
  const int status = MakeTables(replaced);
  if (HasOwnConsole()) SayHowItWent(status, replaced);
  return status;
}
