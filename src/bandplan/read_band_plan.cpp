#include "bandplan/read_band_plan.h"

#include <string_view>

#include "bandplan/line_reader.h"
#include "bandplan/parse_number.h"
#include "bandplan/plan_line.h"
#include "numeric/extended.h"
#include "platform/input_file.h"

namespace {

PlanLine ReadLine(LineReader& reader, PlanLine::Carries carries) {
  PlanLine line(carries);
  for (;;) {
    const LineReader::Piece piece = reader.ReadPiece();
    line.Add(piece.bytes);
    if (piece.ends_line) return line;
  }
}

double NumberOf(const PlanLine& line) { return ParseNumber(line.field()).value; }

void AddFrequency(BandTable& table, const PlanLine& line) {
  // The index is checked first, so a 25th frequency fails before its number is read.
  const int n = ++table.EntryCount;
  double& input = table.InputFreq[n];
  double& vfo = table.VfoFreq[n];
  input = NumberOf(line);
  const Extended offset = Extended::FromDouble(table.IfOffset);
  const Extended sum = Extended::FromDouble(input) + (table.AddOffset ? offset : -offset);
  vfo = sum.ToDouble();
}

// An empty line (a separator, or the end of the input) is a comment like any other line
// that starts with neither a sign nor a digit.
void TakeLine(BandTable& table, const PlanLine& line) {
  const char first = line.first();
  if (first == '+') {
    table.AddOffset = true;
  } else if (first == '-') {
    table.AddOffset = false;
  } else if (first >= '0' && first <= '9') {
    AddFrequency(table, line);
  }
}

}  // namespace

BandTable ReadBandPlan(ByteSource& plan) {
  LineReader reader(plan);
  BandTable table;
  table.RefClock = NumberOf(ReadLine(reader, PlanLine::Carries::kAlways));
  table.IfOffset = NumberOf(ReadLine(reader, PlanLine::Carries::kAlways));
  do {
    TakeLine(table, ReadLine(reader, PlanLine::Carries::kIfFrequency));
  } while (!reader.AtEnd());
  return table;
}

BandTable ReadBandPlan(const std::string& file_name) {
  InputFile file(file_name);
  BandTable table = ReadBandPlan(file);
  file.Close();
  return table;
}
