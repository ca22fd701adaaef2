// vfotables: reads the band plan bands.txt and writes the tuning-word tables min.inc,
// mid.inc and max.inc. On failure, a two-line report on standard output and exit 1. What
// looks mistaken in the plan, and where a failure happened, goes to standard error.
#include <new>

#include "bandplan/diagnostics.h"
#include "bandplan/read_band_plan.h"
#include "platform/console.h"
#include "platform/program_image.h"
#include "platform/report.h"
#include "platform/startup.h"
#include "tables/write_table_file.h"

namespace {

void WriteDiagnostics(const Diagnostics& diagnostics) {
  if (!diagnostics.empty()) WriteStandardError(diagnostics.Text(ProgramFileName()));
}

}  // namespace

int main() {
  OpenStandardStreams();
  // A refusal, not a failure of the job: no report, and the status of a run used wrongly.
  if (StartedWithOthersRights()) {
    WriteStandardError(ProgramFileName() + ": not meant to be installed setuid or setgid; "
                       "run it with your own rights\n");
    return 2;
  }
  Diagnostics diagnostics("bands.txt");
  try {
    const BandTable table = ReadBandPlan("bands.txt", diagnostics);
    WriteTableFile("min.inc", table, 1);
    WriteTableFile("mid.inc", table, 2);
    WriteTableFile("max.inc", table, 3);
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
