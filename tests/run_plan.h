// The whole run on a plan held in memory, and the ways tests look at its outcome.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.h"
#include "bandplan/read_band_plan.h"
#include "review/review.h"
#include "caught_failure.h"
#include "chunked_source.h"
#include "core/failure.h"
#include "report_text.h"

// The run on plan without files, its bytes handed over at most `chunk` at a time (all at
// once for 0).
inline RunOutcome RunPlan(const std::string& plan, std::size_t chunk = 0) {
  return Run(
      [&]() -> std::unique_ptr<ByteSource> {
        if (chunk == 0) return std::make_unique<MemorySource>(plan);
        return std::make_unique<ChunkedSource>(plan, chunk);
      },
      [](const TableTexts&) {});
}

// The report with the program's name as "vfotables" and its address masked; empty after
// success.
inline std::string MaskedReport(const RunOutcome& outcome) {
  return MaskedReport(outcome.report, "vfotables");
}

// The diagnostics as the program prints them, a line each.
inline std::vector<std::string> DiagnosticLines(const Diagnostics& diagnostics) {
  std::istringstream text(diagnostics.Text("vfotables"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// The reading and review of a plan alone, without the tables, and what a failure of the
// reading adds to the diagnostics; its bytes handed over as RunPlan's.
struct ReviewedPlan {
  Reading reading;
  Diagnostics diagnostics{"bands.txt"};
  std::string failure = "none";  // as FailureOf names it
};
inline ReviewedPlan ReadAndReview(const std::string& plan, std::size_t chunk = 0) {
  ReviewedPlan reviewed;
  ChunkedSource source(plan, chunk == 0 ? plan.size() + 1 : chunk);
  const std::optional<Failure> failure =
      CaughtFailure([&] { ReadBandPlan(source, reviewed.reading); });
  ReviewPlan(reviewed.reading, reviewed.diagnostics);
  if (failure) {
    reviewed.failure = ClassName(failure->kind) + std::string(": ") + failure->message;
    ReviewFailure(reviewed.reading, *failure, reviewed.diagnostics);
  }
  return reviewed;
}
