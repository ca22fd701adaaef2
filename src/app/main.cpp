// vfotables: reads the band plan bands.txt and writes the tuning-word tables min.inc,
// mid.inc and max.inc. Prints nothing on success; on failure, a two-line report and exit 1.
#include <new>

#include "bandplan/read_band_plan.h"
#include "platform/report.h"
#include "tables/write_table_file.h"

int main() {
  try {
    const BandTable table = ReadBandPlan("bands.txt");
    WriteTableFile("min.inc", table, 1);
    WriteTableFile("mid.inc", table, 2);
    WriteTableFile("max.inc", table, 3);
    return 0;
  } catch (const Failure& failure) {
    WriteReport(failure);
  } catch (const std::bad_alloc&) {
    WriteReport(OutOfMemory());
  }
  return 1;
}
