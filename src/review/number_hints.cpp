#include "review/number_hints.h"

#include "bandplan/plan_bytes.h"
#include "review/diagnostics.h"

namespace {

bool IsUnit(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c | 0x20);
  return lower == "hz" || lower == "khz" || lower == "mhz" || lower == "ghz";
}

}  // namespace

std::string NotAPlainNumber(const LineRead& line) {
  const NumberScan& field = line.field;
  const std::string quoted = Quoted(field.written);
  const std::string value = Shown(line.value);
  if (field.fault_byte == ',') return Worded<Message::kNotAPlainNumberComma>(quoted, value);
  if (IsUnit(field.word_at_fault)) return Worded<Message::kNotAPlainNumberUnitGlued>(quoted, value);
  if (field.digit_letter != 0) {
    return Worded<Message::kNotAPlainNumberLetter>(quoted, value,
                                                   std::string(1, field.digit_letter), field.meant);
  }
  if (!line.has_equals) return Worded<Message::kNotAPlainNumberNoEquals>(quoted, value);
  if (IsLetter(field.fault_byte)) return Worded<Message::kNotAPlainNumberUnitGlued>(quoted, value);
  return Worded<Message::kNotAPlainNumber>(quoted, value);
}
