// The page's way into the core: planSpace(size), filled with a plan's bytes, then makeTables()
// does what the program does with bands.txt, without files, and hands the page everything it
// shows.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "app/run.h"
#include "bandplan/band_names.h"
#include "bandplan/byte_facts.h"
#include "calibrate/exact_decimal.h"
#include "calibrate/wanted_vfo.h"
#include "core/report.h"
#include "review/diagnostics.h"
#include "review/plan_units.h"
#include "tables/fixed_text.h"
#include "tables/table_text.h"
#include "tuning/hex8.h"

using emscripten::val;

namespace {

// A Uint8Array of its own: a view into the module's memory would die with text.
val Bytes(std::string_view text) {
  const auto* data = reinterpret_cast<const unsigned char*>(text.data());
  return val::global("Uint8Array").new_(emscripten::typed_memory_view(text.size(), data));
}

// A frequency as the include files' comments show it, without the padding.
std::string AsInTables(double frequency) {
  const std::string text = FixedText(frequency);
  return text.substr(text.find_first_not_of(' '));
}

// The points of a band, as the words table names them.
const char* const kPointWords[kPoints] = {"lower", "middle", "upper"};

// Decimals the plan writes its clock and frequencies with, at most: the precision the page
// shows its own figures at.
int PlanDecimals(const Reading& reading) {
  int decimals = reading.clock.field.WrittenDecimals();
  for (const LineRead& line : reading.lines) {
    if (line.kind == LineKind::kFrequency) {
      decimals = std::max(decimals, line.field.WrittenDecimals());
    }
  }
  return decimals;
}

// One row per band and point, bands in order: what the words table of the page shows.
val Rows(const RunOutcome& outcome) {
  const BandTable& table = outcome.reading.table;
  const std::array<std::string, kBands> names = BandNames(outcome.reading);
  std::array<double, kEntries> lines{};
  for (const LineRead& line : outcome.reading.lines) {
    if (line.kind == LineKind::kFrequency) lines[line.entry] = static_cast<double>(line.number);
  }
  // What a calibration wants: the plan's own VFO frequency, not the tables' three decimals.
  std::array<std::string, kEntries> exact;
  for (const PlanVfo& vfo : PlanVfos(outcome.reading)) {
    if (vfo.known) exact[vfo.entry] = DecimalText(vfo.exact);
  }
  val rows = val::array();
  for (std::size_t i = 0; i < kEntries; ++i) {
    const std::uint32_t word = outcome.words[i];
    val row = val::object();
    row.set("band", BandOf(i));
    row.set("name", Bytes(names[static_cast<std::size_t>(BandOf(i) - 1)]));
    row.set("point", PointOf(i));
    row.set("pointName", std::string(kPointWords[PointOf(i) - 1]));
    row.set("line", lines[i]);
    row.set("input", AsInTables(table.InputFreq[i]));
    row.set("vfo", AsInTables(table.VfoFreq[i]));
    row.set("vfoValue", table.VfoFreq[i]);
    row.set("vfoExact", exact[i].empty() ? AsInTables(table.VfoFreq[i]) : exact[i]);
    row.set("word", word);
    row.set("hex", Hex8(word));
    rows.call<void>("push", row);
  }
  return rows;
}

// The diagnostics one by one, {line (0 about the whole plan or another file), severity
// ("note", "warning", or "error" for what ended the run), message, text as printed}, bytes
// where they quote the plan.
val DiagnosticList(const Diagnostics& diagnostics) {
  static const char* const kSeverities[] = {"note", "warning", "error"};
  val list = val::array();
  // Every one the run kept: a page has room for what a terminal folds into a count.
  for (const Diagnostic& entry : diagnostics.Entries(std::numeric_limits<std::int64_t>::max())) {
    val item = val::object();
    item.set("line", entry.file == "bands.txt" ? static_cast<double>(entry.line) : 0.0);
    item.set("severity", std::string(kSeverities[static_cast<int>(entry.severity)]));
    item.set("message", Bytes(entry.message));
    item.set("text", Bytes(Diagnostics::Line(entry, "vfotables")));
    list.call<void>("push", item);
  }
  return list;
}

// A place in the plan as {at, line}, or null where there is none.
val Place(const BytePlace& place) {
  if (place.line == 0) return val::null();
  val object = val::object();
  object.set("at", static_cast<double>(place.at));
  object.set("line", static_cast<double>(place.line));
  return object;
}

// What the plan's bytes say beyond its lines: {loneCr, crCrLf, ctrlZ: {at, line, endsPlan,
// after}, utf16, bom}.
val Facts(std::string_view plan) {
  const ByteFacts facts = FindByteFacts(plan);
  val object = val::object();
  object.set("loneCr", Place(facts.lone_cr));
  object.set("crCrLf", Place(facts.cr_cr_lf));
  val ctrl_z = Place(facts.ctrl_z);
  if (facts.ctrl_z.line != 0) {
    ctrl_z.set("endsPlan", facts.ctrl_z_ends_plan);
    ctrl_z.set("after", static_cast<double>(facts.after_ctrl_z));
  }
  object.set("ctrlZ", ctrl_z);
  object.set("utf16", facts.utf16);
  object.set("bom", facts.utf8_bom);
  return object;
}

// The plan of the next run. A page hands in a large plan piece by piece, straight into the
// module's memory, so that it is never held whole anywhere else.
std::string& Plan() {
  static std::string plan;
  return plan;
}

// Room for a plan of `size` bytes, as a Uint8Array for the page to fill before makeTables();
// valid until the module allocates again.
val PlanSpace(std::size_t size) {
  Plan() = std::string();
  Plan().resize(size);
  return val(emscripten::typed_memory_view(size, reinterpret_cast<unsigned char*>(Plan().data())));
}

// {report, diagnostics, facts, unit, fileNames, files: [min, mid, max], clock, rows, decimals}
// on success, {report, diagnostics, facts, unit, fileNames, files: []} on failure, for the plan in PlanSpace. The report is the program's own, CR LF
// included; the files are bytes.
val MakeTables() {
  const RunOutcome outcome =
      Run([] { return std::make_unique<MemorySource>(Plan()); }, [](const TableTexts&) {});
  val result = val::object();
  result.set("facts", Facts(Plan()));
  Plan() = std::string();
  result.set("unit", PlanUnit(outcome.reading));
  result.set("report", outcome.report.empty() ? outcome.report : outcome.report + kReportEnd);
  result.set("diagnostics", DiagnosticList(outcome.diagnostics));
  val names = val::array();
  for (const char* name : kTableFileNames) names.call<void>("push", std::string(name));
  result.set("fileNames", names);
  val files = val::array();
  if (outcome.report.empty()) {
    for (const std::string& text : outcome.texts) files.call<void>("push", Bytes(text));
    result.set("clock", outcome.reading.table.RefClock);
    result.set("rows", Rows(outcome));
    result.set("decimals", PlanDecimals(outcome.reading));
  }
  result.set("files", files);
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vfotables) {
  emscripten::function("planSpace", &PlanSpace);
  emscripten::function("makeTables", &MakeTables);
}
