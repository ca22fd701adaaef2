// The job, the same for the program and the page: read the plan, review it, make the three
// table texts, and hand them on; a failure anywhere ends it with the report.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bandplan/reading.h"
#include "core/byte_source.h"
#include "core/failure.h"
#include "numeric/numeric_fault.h"
#include "review/diagnostics.h"
#include "review/file_near_miss.h"

// The texts of min.inc, mid.inc and max.inc, in that order.
using TableTexts = std::array<std::string, kPoints>;

struct RunOutcome {
  // The failure report without its final line end (kReportEnd); empty when the tables were
  // made and handed on.
  std::string report;
  Diagnostics diagnostics{"bands.txt"};
  Reading reading;  // what the plan holds, as far as it was read
  // When the report is empty: the three texts, and the tuning word of each entry as its
  // point's table holds it.
  TableTexts texts;
  std::array<std::uint32_t, kEntries> words{};
};

// Opens the plan; raises the file's failures.
using OpenPlan = std::function<std::unique_ptr<ByteSource>()>;
// Takes the three texts once all of them are made; raises what writing them raises.
using HandOn = std::function<void(const TableTexts&)>;

// The names near a plan that could not be opened, to tell which is nearly its own.
using LookAround = std::function<NearbyNames()>;

// Never raises: every failure, memory running out included, ends in the report.
RunOutcome Run(const OpenPlan& open_plan, const HandOn& hand_on,
               const LookAround& look_around = nullptr);

// The failure the report names for a fault of the arithmetic.
Failure AsFailure(const NumericFault& fault);
