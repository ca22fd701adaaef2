/*
 * Derives a display name for each band from its frequency lines. The names are first gathered by
 * entry, then each band's three are reduced to their shared leading words, with the lower line's
 * name and then a numbered label as fallbacks.
 */
#include "bandplan/band_names.h"

#include "bandplan/plan_bytes.h"

namespace {

constexpr std::size_t kNameLength = 24;

// The text before the "=" of a frequency line, blanks trimmed.
std::string LineName(const LineRead& line) {
  if (!line.has_equals) return {};
  std::string name = line.name;
  name.erase(0, name.find_first_not_of(" \t"));
  // For a name of blanks only, the search finds nothing and npos + 1 wraps to 0, leaving it empty.
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

// The whole words two names start with alike: "160m" of "160m low" and "160m mid".
std::string CommonWords(const std::string& a, const std::string& b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  // A match may stop inside a word: "80m" and "80" share two characters, but the cut goes back to
  // nothing.
  const bool word_ends = (n == a.size() || IsBlank(a[n])) && (n == b.size() || IsBlank(b[n]));
  while (!word_ends && n > 0 && !IsBlank(a[n - 1])) --n;
  std::string common = a.substr(0, n);
  common.erase(common.find_last_not_of(" \t") + 1);
  return common;
}

}  // namespace

std::array<std::string, kBands> BandNames(const Reading& reading) {
  std::array<std::string, kEntries> line_names;
  for (const LineRead& line : reading.lines) {
    if (line.kind == LineKind::kFrequency) line_names[line.entry] = LineName(line);
  }
  std::array<std::string, kBands> names;
  for (int band = 1; band <= kBands; ++band) {
    const std::string& low = line_names[EntryIndex(band, 1)];
    // One missing or unnamed line empties the common part, so the lower line's name is used.
    const std::string common = CommonWords(
        CommonWords(low, line_names[EntryIndex(band, 2)]), line_names[EntryIndex(band, 3)]);
    const std::string& name = common.empty() ? low : common;
    names[static_cast<std::size_t>(band - 1)] =
        name.empty() ? "band " + std::to_string(band) : name.substr(0, kNameLength);
  }
  return names;
}
