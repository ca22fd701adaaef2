#include "review/number_hints.h"

#include "bandplan/plan_bytes.h"
#include "review/diagnostics.h"

namespace {

bool IsUnit(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c | 0x20);
  return lower == "hz" || lower == "khz" || lower == "mhz" || lower == "ghz";
}

// Why a field that breaks the number syntax reads as it does, where the cause is plain.
std::string HintFor(const LineRead& line) {
  const NumberScan& field = line.field;
  if (field.fault_byte == ',') return " (write decimals with a point)";
  if (IsUnit(field.word_at_fault)) return " (put a blank before a unit)";
  if (field.digit_letter != 0) {
    return std::string(" (the letter ") + field.digit_letter + " in the number: write " +
           field.meant + ")";
  }
  if (!line.has_equals) return " (a line without \"=\" is read from its start)";
  if (IsLetter(field.fault_byte)) return " (put a blank before a unit)";
  return "";
}

}  // namespace

std::string NotAPlainNumber(const LineRead& line) {
  return Quoted(line.field.written) + " is not a plain number; read as " + Shown(line.value) +
         HintFor(line);
}
