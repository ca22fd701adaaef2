// The page's way into the core: makeTables(bytes) does what the program does with bands.txt,
// without files, and hands the page everything it shows.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "tables/fixed_text.h"
#include "tables/plan_tables.h"
#include "tuning/hex8.h"

using emscripten::val;

namespace {

// A Uint8Array of its own: a view into the module's memory would die with text.
val Bytes(const std::string& text) {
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
    const std::uint32_t word = tables.words[static_cast<std::size_t>(k - 1)];
    val row = val::object();
    row.set("band", (k - 1) / kPoints + 1);
    row.set("point", (k - 1) % kPoints + 1);
    row.set("input", AsInTables(tables.table.InputFreq[k]));
    row.set("vfo", AsInTables(tables.table.VfoFreq[k]));
    row.set("vfoValue", tables.table.VfoFreq[k]);
    row.set("word", word);
    row.set("hex", Hex8(word));
    rows.call<void>("push", row);
  }
  return rows;
}

// {report, diagnostics, files: [min, mid, max], clock, rows} on success, {report, diagnostics,
// files: []} on failure. The report is the program's own, CR LF included; the diagnostics and
// the files are bytes, since the diagnostics quote the plan's bytes as they are.
val MakeTables(const std::string& plan) {
  const PlanTables tables = MakePlanTables(plan);
  val result = val::object();
  result.set("report", tables.report);
  result.set("diagnostics", Bytes(tables.diagnostics));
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

EMSCRIPTEN_BINDINGS(vfotables) { emscripten::function("makeTables", &MakeTables); }
