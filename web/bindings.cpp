// The page's way into the core: planSpace(size), filled with a plan's bytes, then makeTables()
// does what the program does with bands.txt, without files, and hands the page everything it
// shows.
#include <algorithm>
#include <string>
#include <string_view>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "tables/fixed_text.h"
#include "tables/plan_tables.h"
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

// One row per band and point, bands in order: what the words table of the page shows.
val Rows(const PlanTables& tables) {
  val rows = val::array();
  for (int k = 1; k <= kEntries; ++k) {
    const auto i = static_cast<std::size_t>(k - 1);
    const std::uint32_t word = tables.words[i];
    const int band = (k - 1) / kPoints + 1;
    val row = val::object();
    row.set("band", band);
    row.set("name", Bytes(tables.band_names[static_cast<std::size_t>(band - 1)]));
    row.set("point", (k - 1) % kPoints + 1);
    row.set("line", static_cast<double>(tables.table.EntryLine[i]));
    row.set("input", AsInTables(tables.table.InputFreq[k]));
    row.set("vfo", AsInTables(tables.table.VfoFreq[k]));
    row.set("vfoValue", tables.table.VfoFreq[k]);
    row.set("word", word);
    row.set("hex", Hex8(word));
    rows.call<void>("push", row);
  }
  return rows;
}

// The diagnostics one by one, {line (0 about the whole plan or another file), severity
// ("note", "warning", or "error" for what ended the run), message, text as printed}, bytes
// where they quote the plan. The printed text has one line per entry, in the same order.
val DiagnosticList(const PlanTables& tables) {
  static const char* const kSeverities[] = {"note", "warning", "error"};
  val list = val::array();
  std::string_view text = tables.diagnostics;
  for (const Diagnostic& entry : tables.diagnostic_entries) {
    const std::string_view printed = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), printed.size() + 1));
    val item = val::object();
    item.set("line", entry.file == "bands.txt" ? static_cast<double>(entry.line) : 0.0);
    item.set("severity", std::string(kSeverities[static_cast<int>(entry.severity)]));
    item.set("message", Bytes(entry.message));
    item.set("text", Bytes(printed));
    list.call<void>("push", item);
  }
  return list;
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

// {report, diagnostics, files: [min, mid, max], clock, rows} on success, {report, diagnostics,
// files: []} on failure, for the plan in PlanSpace. The report is the program's own, CR LF
// included; the files are bytes.
val MakeTables() {
  const PlanTables tables = MakePlanTables(Plan());
  Plan() = std::string();
  val result = val::object();
  result.set("report", tables.report);
  result.set("diagnostics", DiagnosticList(tables));
  val files = val::array();
  if (tables.report.empty()) {
    for (const std::string& text : tables.texts) files.call<void>("push", Bytes(text));
    result.set("clock", tables.table.RefClock);
    result.set("rows", Rows(tables));
  }
  result.set("files", files);
  return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(vfotables) {
  emscripten::function("planSpace", &PlanSpace);
  emscripten::function("makeTables", &MakeTables);
}
