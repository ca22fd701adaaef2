// The whole run on a plan held in memory, for a caller without files: the page.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bandplan/band_table.h"
#include "bandplan/diagnostics.h"

struct PlanTables {
  // The failure report, byte for byte as the program prints it (module "vfotables", CR LF
  // at the end); empty when the tables were made.
  std::string report;
  // What the program writes to standard error: each diagnostic as
  // "bands.txt:12: warning: message" and LF, or nothing.
  std::string diagnostics;
  // The same diagnostics one by one, with their line and severity: the cause of a failed
  // run is the one of Severity::kError.
  std::vector<Diagnostic> diagnostic_entries;
  // On success: the text of min.inc, mid.inc and max.inc, the band table they came from, and
  // words[k - 1], the tuning word of entry k as its point's table holds it.
  std::array<std::string, kPoints> texts;
  BandTable table;
  std::array<std::uint32_t, kEntries> words{};
  // Each band as the plan names it: the whole words that the texts before the "=" of its
  // three lines start with alike ("160m" of "160m low", "160m mid", "160m high"), else the
  // text before the "=" of its lower frequency's line; blanks trimmed, CRs dropped, at most
  // 24 bytes; "band N" where that is empty.
  std::array<std::string, kBands> band_names;
};

// Reads plan, the bytes of a bands.txt, as the program reads its file, and makes the three
// tables, or the report of the first failure, and the diagnostics, exactly as the program
// would; it touches no file. Catches what the program's main catches, so it never raises.
PlanTables MakePlanTables(std::string_view plan);
