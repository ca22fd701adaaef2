#include "tables/plan_tables.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <random>

#include "bandplan/read_band_plan.h"
#include "platform/report.h"
#include "tables/table_text.h"

namespace {

// For now the reader takes only a file: the plan passes through a scratch file of its own.
BandTable ReadPlan(std::string_view plan) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("vfotables-plan." + std::to_string(std::random_device{}()));
  std::ofstream(path, std::ios::binary).write(plan.data(), static_cast<std::streamsize>(plan.size()));
  struct Remove {
    const std::filesystem::path& path;
    ~Remove() { std::filesystem::remove(path); }
  } remove{path};
  return ReadBandPlan(path.string());
}

}  // namespace

PlanTables MakePlanTables(std::string_view plan) {
  PlanTables result;
  try {
    result.table = ReadPlan(plan);
    for (int point = 1; point <= kPoints; ++point) {
      result.texts[static_cast<std::size_t>(point - 1)] = TableText(result.table, point);
    }
    for (int band = 1; band <= kBands; ++band) {
      for (int point = 1; point <= kPoints; ++point) {
        const int k = kPoints * (band - 1) + point;
        result.words[static_cast<std::size_t>(k - 1)] = TableWord(result.table, band, point);
      }
    }
    return result;
  } catch (const Failure& failure) {
    result = PlanTables{};
    result.report = ReportText(failure, "vfotables") + "\r\n";  // as WriteReport writes it
  } catch (const std::bad_alloc&) {
    result = PlanTables{};
    result.report = ReportText(OutOfMemory(), "vfotables") + "\r\n";
  }
  return result;
}
