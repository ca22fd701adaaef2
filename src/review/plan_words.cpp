/*
 * Splits line names into words and tells which of them name a band, a unit or the clock. BandKey
 * builds on WordsOf and IsBandWord; the tests compare lowered copies, so case doesn't matter to
 * them.
 */
#include "review/plan_words.h"

#include "bandplan/plan_bytes.h"

namespace {

std::string Lowered(const std::string& word) {
  std::string lower;
  for (const char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower;
}

}  // namespace

std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : text) {
    // A carriage return ends a word too, so the last word of a CRLF line doesn't keep one.
    if (IsBlank(c) || c == '\r') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool IsBandWord(const std::string& word) {
  const std::string lower = Lowered(word);
  std::size_t i = 0;
  while (i < lower.size() && (IsDigit(lower[i]) || (i > 0 && lower[i] == '.'))) ++i;
  // At least one digit must come first, so "m" alone is no band; "80mhz" fails below because its
  // whole rest is compared.
  if (i == 0) return false;
  const std::string_view rest = std::string_view(lower).substr(i);
  return rest == "m" || rest == "cm";
}

bool IsUnitWord(const std::string& word) {
  const std::string lower = Lowered(word);
  return lower == "hz" || lower == "khz" || lower == "mhz" || lower == "ghz";
}

bool NamesTheClock(const std::string& name) {
  const std::string lower = Lowered(name);
  // Found anywhere in the name: "REFCLK" matches through "ref".
  for (const char* word : {"clock", "ref", "xtal", "osc"}) {
    if (lower.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string BandKey(std::string_view name) {
  const std::vector<std::string> words = WordsOf(name);
  for (const std::string& word : words) {
    // Lowered, so "80M low" and "80m high" share a key; a first word returned below keeps its
    // case.
    if (IsBandWord(word)) return Lowered(word);
  }
  if (words.empty()) return "";
  // "1.1", "1.2", "1.3" number the entries, band and point, rather than name a band.
  const std::string& first = words[0];
  const bool entry_number = first.find('.') != std::string::npos &&
                            first.find_first_not_of("0123456789.") == std::string::npos;
  return entry_number ? "" : first;
}
