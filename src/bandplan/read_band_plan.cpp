#include "bandplan/read_band_plan.h"

#include <algorithm>
#include <string_view>

#include "bandplan/line_reader.h"
#include "bandplan/parse_number.h"
#include "numeric/extended.h"
#include "platform/input_file.h"

namespace {

// The text after the first "=" (the whole line without one), from its first non-blank to
// the next blank.
std::string_view NumberField(std::string_view line) {
  const std::size_t equals = line.find('=');
  std::string_view field = equals == std::string_view::npos ? line : line.substr(equals + 1);
  field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
  return field.substr(0, field.find(' '));
}

double NumberOf(std::string_view line) { return ParseNumber(NumberField(line)).value; }

void AddFrequency(BandTable& table, std::string_view line) {
  // The index is checked first, so a 25th frequency fails before its number is read.
  const int n = ++table.EntryCount;
  double& input = table.InputFreq[n];
  double& vfo = table.VfoFreq[n];
  input = NumberOf(line);
  const Extended offset = Extended::FromDouble(table.IfOffset);
  const Extended sum = Extended::FromDouble(input) + (table.AddOffset ? offset : -offset);
  vfo = sum.ToDouble();
}

void TakeLine(BandTable& table, std::string_view line) {
  if (line.empty()) return;  // a blank separator line, or the end of the file
  const char first = line.front();
  if (first == '+') {
    table.AddOffset = true;
  } else if (first == '-') {
    table.AddOffset = false;
  } else if (first >= '0' && first <= '9') {
    AddFrequency(table, line);
  }
}

}  // namespace

BandTable ReadBandPlan(const std::string& file_name) {
  InputFile file(file_name);
  LineReader reader(file);
  BandTable table;
  table.RefClock = NumberOf(reader.ReadLine());
  table.IfOffset = NumberOf(reader.ReadLine());
  do {
    TakeLine(table, reader.ReadLine());
  } while (!reader.AtEnd());
  file.Close();
  return table;
}
