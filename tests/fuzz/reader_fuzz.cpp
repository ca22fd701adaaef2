// The band-plan reader on any bytes: at most 24 entries, nothing stored past the count,
// and every failure one of the five with its message.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bandplan/read_band_plan.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/vfotables-reader-fuzz-" + std::to_string(getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Expect(file != nullptr, "cannot write the plan");
  Expect(std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0, "cannot write");
  try {
    const BandTable table = ReadBandPlan(path);
    Expect(table.EntryCount >= 0 && table.EntryCount <= 24, "more than 24 entries");
    for (int k = 1; k <= 24; ++k) {
      Expect(std::isfinite(table.InputFreq[k]) && std::isfinite(table.VfoFreq[k]),
             "an entry that is not finite");
      if (k > table.EntryCount) {
        Expect(table.InputFreq[k] == 0 && table.VfoFreq[k] == 0, "an entry past the count");
      }
    }
  } catch (const Failure& failure) {
    CheckFailure(failure);
    Expect(failure.class_name == "ERangeError" || failure.class_name == "EOverflow",
           "a reading failure other than range or overflow");
  }
  return 0;
}
