// Speed of the pieces that every frequency passes through.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bandplan/line_scan.h"
#include "bandplan/parse_number.h"
#include "numeric/extended.h"
#include "platform/folder_names.h"
#include "review/file_near_miss.h"
#include "tables/fixed_text.h"
#include "tuning/tuning_word.h"

namespace {

const std::vector<std::string> kFields = {"3500", "3650.25", "14175.125", "1.8e3", "28850.000001"};
const std::vector<double> kFrequencies = {1810, 3650.25, 12650.5, 29700, 99999.9995, 1e12};

void BM_ParseNumber(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& field : kFields) benchmark::DoNotOptimize(ParseNumber(field));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFields.size()));
}
BENCHMARK(BM_ParseNumber);

void BM_FixedText(benchmark::State& state) {
  for (auto _ : state) {
    for (const double value : kFrequencies) benchmark::DoNotOptimize(FixedText(value));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kFrequencies.size()));
}
BENCHMARK(BM_FixedText);

void BM_TuningWord(benchmark::State& state) {
  for (auto _ : state) {
    for (const double value : kFrequencies) {
      if (value < 100000) benchmark::DoNotOptimize(TuningWord(value, 100000, true));
    }
  }
  // The 5 is the number of kFrequencies below 100000: 1810, 3650.25, 12650.5, 29700 and
  // 99999.9995. It is not derived from the list, so a change there must be matched here or the
  // rate per item is wrong.
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_TuningWord);

// Times one operation as a chain: each result is the next left operand, so an operation must wait
// for the one before it and cannot be moved out of the loop.
template <typename Operation>
void Arithmetic(benchmark::State& state, Operation operation) {
  Extended a = Extended::FromDouble(3650.25);
  const Extended b = Extended::FromDouble(1.0000001);
  for (auto _ : state) {
    a = operation(a, b);
    benchmark::DoNotOptimize(a);
  }
  state.SetItemsProcessed(state.iterations());
}
void BM_ExtendedAdd(benchmark::State& state) {
  // Taking b off again keeps a near 3650.25 however long the loop runs; one item here is an
  // addition and a subtraction.
  Arithmetic(state, [](Extended a, Extended b) { return a + b - b; });
}
void BM_ExtendedMultiply(benchmark::State& state) {
  // The factor 1.0000001 lets a drift only slowly: a billion iterations scale it by about e^100,
  // or 2.7e43, well short of overflow.
  Arithmetic(state, [](Extended a, Extended b) { return a * b; });
}
void BM_ExtendedDivide(benchmark::State& state) {
  Arithmetic(state, [](Extended a, Extended b) { return a / b; });
}
void BM_ExtendedToDouble(benchmark::State& state) {
  // The quotient, 1216.75, is made before the loop, so that only the conversion is timed.
  const Extended a = Extended::FromDouble(3650.25) / Extended::FromUint64(3);
  for (auto _ : state) benchmark::DoNotOptimize(a.ToDouble());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExtendedAdd);
BENCHMARK(BM_ExtendedMultiply);
BENCHMARK(BM_ExtendedDivide);
BENCHMARK(BM_ExtendedToDouble);

// Each line scan over a block of the reader's size (64 KiB) of one kind of line, after the
// plan's first line: the scans side by side on the same bytes.
void LineScan(benchmark::State& state, LineScan scan, const std::string& line) {
  // Only whole lines are added, so the block may end short of 65536 bytes: the first line's 4
  // bytes and 1213 lines of 54 bytes make 65506, and one more line would pass the limit.
  std::string block = "vfo\n";
  while (block.size() + line.size() <= 65536) block += line;
  for (auto _ : state) {
    std::int64_t lines = 0;
    benchmark::DoNotOptimize(scan(block.data(), block.data() + block.size(), lines));
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}

// Initialised before main runs, which puts these benchmarks in the library's list in time; the
// value itself is not read. The BENCHMARK macro would not do, as the scans come from
// VectorLineScans() at run time.
const bool kLineScansRegistered = [] {
  std::vector<NamedLineScan> scans = {{"portable", SkipIgnoredLinesPortable}};
  for (const NamedLineScan& scan : VectorLineScans()) scans.push_back(scan);
  const std::pair<const char*, std::string> kinds[] = {
      {"semicolon", "; comment text of a band plan, fifty-four bytes long.\n"},
      {"semicolon_crlf", "; comment text of a band plan, fifty-four bytes lon.\r\n"},
      {"empty", "\n"},
      {"blank", "  comment text of a band plan, fifty-four bytes long.\n"},
      {"letter", "Note comment text of a band plan, fifty-four bytes long.\n"},
  };
  for (const auto& [kind, line] : kinds) {
    for (const NamedLineScan& scan : scans) {
      benchmark::RegisterBenchmark((std::string("BM_LineScan/") + kind + "/" + scan.name).c_str(),
                                   LineScan, scan.scan, line);
    }
  }
  return true;
}();

// The near-name search of a missing plan through a folder of 100,000 names, Bands.txt last
// made: the whole folder is read, keeping only the names near the plan's.
void BM_NearNamesInALargeFolder(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "vfotables-near-names-benchmark";
  // An interrupted run may have left the folder behind, and its files must not mix with these. The
  // library may call this function several times while it settles on an iteration count; each call
  // builds the folder anew.
  fs::remove_all(folder);
  fs::create_directory(folder);
  for (int i = 0; i < 100000; ++i) {
    std::fclose(std::fopen((folder / ("note" + std::to_string(i))).string().c_str(), "w"));
  }
  std::fclose(std::fopen((folder / "Bands.txt").string().c_str(), "w"));
  const auto near = [](const std::string& name) { return MayBeNearMiss("bands.txt", name); };
  for (auto _ : state) {
    const FolderNamesFound found = FolderNames(folder.string(), near);
    benchmark::DoNotOptimize(found.names.data());
    // Unless Bands.txt is the one name kept and the folder was read to its end, the time would be
    // that of a different search, so the benchmark reports an error instead.
    if (found.names.size() != 1 || !found.whole) state.SkipWithError("Bands.txt not found alone");
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_NearNamesInALargeFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
