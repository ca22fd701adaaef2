#include "tables/plan_tables.h"

#include <new>

#include "bandplan/diagnostics.h"
#include "bandplan/plan_bytes.h"
#include "bandplan/read_band_plan.h"
#include "platform/byte_source.h"
#include "platform/report.h"
#include "tables/table_text.h"

namespace {

// The names the program's report and diagnostics give, whatever the caller.
constexpr char kProgram[] = "vfotables";
constexpr char kPlanName[] = "bands.txt";

// Lines of a plan in ascending order, each found from where the last one was, so that the
// names of a large plan's bands cost one pass.
class LineFinder {
 public:
  explicit LineFinder(std::string_view plan) : plan_(plan) {}
  // The bytes of line `line` (from 1, not below the last one asked), without its LF.
  std::string_view Line(std::int64_t line) {
    for (; line_ < line && start_ <= plan_.size(); ++line_) {
      const std::size_t lf = plan_.find('\n', start_);
      start_ = lf == std::string_view::npos ? plan_.size() + 1 : lf + 1;
    }
    if (start_ > plan_.size()) return {};
    return plan_.substr(start_, plan_.find('\n', start_) - start_);
  }

 private:
  std::string_view plan_;
  std::int64_t line_ = 1;
  std::size_t start_ = 0;
};

// The text before the "=" of a frequency line, blanks trimmed; the reader drops every CR,
// so the name does too.
std::string LineName(std::string_view line) {
  std::string name;
  const std::size_t equals = line.find('=');
  for (const char c : line.substr(0, equals == std::string_view::npos ? 0 : equals)) {
    if (c != '\r' && (!name.empty() || !IsBlank(c))) name += c;
  }
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

// The whole words two names start with alike: "160m" of "160m low" and "160m mid".
std::string CommonWords(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  const bool word_ends = (n == a.size() || IsBlank(a[n])) && (n == b.size() || IsBlank(b[n]));
  while (!word_ends && n > 0 && !IsBlank(a[n - 1])) --n;
  std::string common = a.substr(0, n);
  common.erase(common.find_last_not_of(" \t") + 1);
  return common;
}

// See PlanTables::band_names; `names` are those of the band's lower, middle and upper lines.
std::string BandName(const std::array<std::string, kPoints>& names, int band) {
  constexpr std::size_t kNameLength = 24;
  const std::string common = CommonWords(CommonWords(names[0], names[1]), names[2]);
  const std::string& name = common.empty() ? names[0] : common;
  if (name.empty()) return "band " + std::to_string(band);
  return name.substr(0, kNameLength);
}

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
    LineFinder lines(plan);
    for (int band = 1; band <= kBands; ++band) {
      for (int point = 1; point <= kPoints; ++point) {
        const int k = kPoints * (band - 1) + point;
        result.words[static_cast<std::size_t>(k - 1)] = TableWord(result.table, band, point);
      }
      std::array<std::string, kPoints> names;
      for (int point = 1; point <= kPoints; ++point) {
        const int k = kPoints * (band - 1) + point;
        const std::int64_t line = result.table.EntryLine[static_cast<std::size_t>(k - 1)];
        if (line > 0) names[static_cast<std::size_t>(point - 1)] = LineName(lines.Line(line));
      }
      result.band_names[static_cast<std::size_t>(band - 1)] = BandName(names, band);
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
