#include "bandplan/read_band_plan.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bandplan/line_start.h"
#include "golden_cases.h"
#include "platform/input_file.h"
#include "read_plan.h"
#include "scratch_folder.h"

namespace {

using namespace std::string_literals;

BandTable Read(const std::string& bytes) { return ReadOf(bytes).reading.table; }

// Copies just the first EntryCount entries, so comparing the vector checks the number of entries
// along with their values.
std::vector<double> Inputs(const BandTable& table) {
  return {table.InputFreq.begin(), table.InputFreq.begin() + table.EntryCount};
}

// Entry k here is the VFO frequency made from entry k of Inputs, since both arrays are cut at the
// same EntryCount.
std::vector<double> Vfos(const BandTable& table) {
  return {table.VfoFreq.begin(), table.VfoFreq.begin() + table.EntryCount};
}

// The lines after line 2 that the reading keeps, as Facts writes them.
std::vector<std::string> KeptLines(const Reading& reading) {
  std::vector<std::string> lines;
  for (const LineRead& line : reading.lines) lines.push_back(Facts(line));
  return lines;
}

// 12000 keeps the VFO in range whether the offset of 9000 is added or subtracted.
std::string Frequencies(int count, const std::string& line = "12000\n") {
  // The VFO frequency is 21000 or 3000, and both are also below half of the clocks used with it,
  // 50000 or 62500, so these filler lines add no diagnostics of their own. A count of 0 or less
  // gives an empty text.
  std::string lines;
  for (int k = 0; k < count; ++k) lines += line;
  return lines;
}

// A plan whose line 4 is the body's first line.
std::string After3(const std::string& body) {
  return "clock=100000 kHz\noffset=9000 kHz\n+\n" + body;
}

// The third line is a "+" line, so the offset is added from there on: 3500 + 9000 = 12500. The
// comment between the points takes no entry, which leaves the three frequencies side by side.
TEST(ReadBandPlanTest, ReadsATypicalPlan) {
  const BandTable table = Read(
      "clock=100000 kHz, reference\n"
      "offset=9000 kHz, intermediate frequency\n"
      "+ VFO above the signal\n"
      "80m low=3500\n"
      "80m mid=3650.5\n"
      "; a comment between the points\n"
      "80m high=3800\n");
  EXPECT_EQ(table.RefClock, 100000);
  EXPECT_EQ(table.IfOffset, 9000);
  EXPECT_EQ(Inputs(table), (std::vector<double>{3500, 3650.5, 3800}));
  EXPECT_EQ(Vfos(table), (std::vector<double>{12500, 12650.5, 12800}));
  EXPECT_EQ(table.InputFreq[3], 0) << "unfilled entries stay 0";
}

// The reader has to cut the field at the blank before it converts it: ParseNumber given "7.1 "
// with its blank returns 71, not 7.1. Blanks and tabs before the number are skipped, so they do
// not end it.
TEST(ReadBandPlanTest, ANumberEndsAtItsFirstBlankOrTab) {
  const BandTable table = Read(
      "clock=100000\n"        // ends its line
      "offset=\t 9000 kHz\n"  // blanks and tabs before it
      "40m=7.1 \n"            // a trailing blank
      "40m=7.15 ; CW end\n"   // a comment after it
      "40m=7200.5\t; top\n"   // a tab after it
      "7200\n"                // no "=": the whole line
      "7250\tkHz\n"           // no "=": the whole line up to the tab
      "1e3 x=2 kHz\n"         // the number after "=", even so
      "1e3 x=\t\t3\n");       // and after tabs
  EXPECT_EQ(table.RefClock, 100000);
  EXPECT_EQ(table.IfOffset, 9000);
  // The last two lines give 2 and 3, not 1000: "1e3 x" starts with a digit, which makes it a
  // frequency line, but its number is taken after the "=".
  EXPECT_EQ(Inputs(table), (std::vector<double>{7.1, 7.15, 7200.5, 7200, 7250, 2, 3}));
}

// The field a frequency line hands the number scan, and the value read from it: what every
// judgement of the line starts from. The scan's own grammar is number_scan_test's.
TEST(ReadBandPlanTest, EachFrequencyLineHandsItsFieldToTheScan) {
  const struct {
    const char* why;
    std::string line;
    std::string written;
    std::size_t fault;  // 0: plain
    bool has_digits;
    double value;
  } cases[] = {
      {"a unit glued on is part of the field", "40m=10.1kHz", "10.1kHz", 5, true, 101},
      {"a unit glued on, without \"=\"", "7000kHz", "7000kHz", 5, true, 7000},
      {"a decimal comma", "80m=3,65", "3,65", 2, true, 3},
      {"no \"=\": the line's start up to its first blank", "40m low 7000", "40m", 3, true, 40},
      {"nothing after \"=\"", "40m=", "", 1, false, 0},
      {"a word after \"=\" and a blank", "40m= kHz", "kHz", 1, false, 0},
      {"an exponent alone is plain, and 0", "40m=e5", "e5", 0, false, 0},
      {"a point alone", "40m=.", ".", 0, false, 0},
      {"a sign alone ends too soon", "40m=-", "-", 2, false, 0},
      {"a NUL and what follows it stay in the field", "40m=7000\0009"s, "7000\0009"s, 5, true,
       7000},
      {"a stray letter", "40m=7000x9", "7000x9", 5, true, 7000},
      {"controls and bytes beyond ASCII as written: quoting them is the diagnostics'",
       "40m=7\xc2\x9b" "2J", "7\xc2\x9b" "2J", 2, true, 7},
      {"the letter O among digits", "40m=71O0", "71O0", 3, true, 71},
      {"a CR inside the field is dropped", "40m=7\r1", "71", 0, true, 71},
      {"leading zeros are not digits read: no overflow", "40m=" + std::string(10000, '0') + "7.1",
       std::string(NumberScan::kWrittenKept, '0'), 0, true, 7.1},
  };
  for (const auto& c : cases) {
    const PlanRead read = ReadOf(After3(c.line + "\n"));
    ASSERT_EQ(read.failure, "none") << c.why;
    ASSERT_EQ(read.reading.lines.size(), 1u) << c.why;
    const LineRead& line = read.reading.lines[0];
    EXPECT_EQ(line.kind, LineKind::kFrequency) << c.why;
    EXPECT_EQ(line.number, 4) << c.why;
    EXPECT_EQ(line.field.written, c.written) << c.why;
    EXPECT_EQ(line.field.fault, c.fault) << c.why;
    EXPECT_EQ(line.field.has_digits, c.has_digits) << c.why;
    EXPECT_EQ(line.value, c.value) << c.why;
    EXPECT_EQ(read.reading.table.InputFreq[0], c.value) << c.why;
  }
}

// After line 2, a line is a "+" or "-" line by its first byte, a frequency line by a digit
// there, and a comment otherwise. Of the comments and sign lines, only those that hold a
// number they do not carry are kept, for the review to point out; the rest are counted.
TEST(ReadBandPlanTest, KeepsTheLinesThatHoldANumberTheyDoNotCarry) {
  const struct {
    const char* why;
    std::string body;  // from line 4
    std::vector<std::string> kept;
  } cases[] = {
      {"indented frequency and sign lines; an indented note is not kept",
       "   7000\n\t.5\n  + above\n\t-\n  ; fine\n",
       {"4 comment no = holds a number", "5 comment no = holds a number",
        "6 comment no = holds a number", "7 comment no = holds a number"}},
      {"a number on a sign line; a word after the sign is no number",
       "-14000\n+.5\n- 20m\n+\n",
       {"4 - no = holds a number", "5 + no = holds a number"}},
      {"a line of dashes where the offset was added", "---------\n--\n",
       {"4 - no = dashes"}},
      {"a word before the band, with its field; a note whose field holds no digits",
       "low 160m=1810\n160m mid=1905\nhigh 160m= .2000 ; top\nNote: VFO = signal + IF\n",
       {"4 comment holds a number '1810'", "5 frequency '1905' = 1905",
        "6 comment holds a number '.2000'"}},
      {"a frequency line whatever follows its digit", "1=-10000\n30 MHz TCXO x 6 = 180 MHz\n",
       {"4 frequency '-10000' = -10000", "5 frequency '180' unit MHz = 180"}},
      {"comments of every other start", "; 7000\n# 7000\n\nnote 7000\n=7000\n",
       {}},
      {"a typographic dash for a \"-\" sign where the offset was added, whatever its note; not a "
       "line drawn of them, a dash before a number, quotes or a bullet",
       "\xE2\x80\x93 below\n\xE2\x88\x92\r\n\xE2\x80\x94VFO\n\xE2\x80\x94\xE2\x80\x94\n"
       "\xE2\x80\x93" "5\n\xE2\x80\x9C" "a\xE2\x80\x9D\n\xE2\x80\xA2 b\n-\n\xE2\x80\x93 c\n",
       {"4 comment no = typographic dash sign", "5 comment no = typographic dash sign",
        "6 comment no = typographic dash sign"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeptLines(ReadOf(After3(c.body)).reading), c.kept) << c.why;
  }
}

// Lines 1 and 2 are the clock and the offset whatever they hold, and are there when the
// input ends before them.
TEST(ReadBandPlanTest, LinesOneAndTwoAreTheClockAndTheOffsetWhateverTheyHold) {
  const struct {
    const char* why;
    std::string plan;
    const char* clock;
    const char* offset;
  } cases[] = {
      {"as written", "clock=125 MHz\noffset=0\n", "1 clock '125' unit MHz = 125",
       "2 offset '0' = 0"},
      {"a unit glued on", "clock=125000kHz\noffset=0\n", "1 clock '125000kHz' = 125000",
       "2 offset '0' = 0"},
      {"no \"=\" on the clock line: its start is the field", "clock: 125000\noffset=0\n",
       "1 clock no = 'clock:' = 0", "2 offset '0' = 0"},
      {"a clock of 0, an offset below 0", "clock=0 kHz\noffset=-1\n", "1 clock '0' unit kHz = 0",
       "2 offset '-1' = -1"},
      {"a clock without digits", "clock=MHz\noffset=0\n", "1 clock 'MHz' = 0", "2 offset '0' = 0"},
      {"a sign line where the offset belongs", "clock=125000 kHz\n+ VFO above\n",
       "1 clock '125000' unit kHz = 125000", "2 offset no = '+' unit VFO = 0"},
      {"a frequency line where the offset belongs", "clock=125000\n160m low=1810\n",
       "1 clock '125000' = 125000", "2 offset '1810' = 1810"},
      {"an empty offset line", "clock=125000\n\n7000\n", "1 clock '125000' = 125000",
       "2 offset empty = 0"},
      {"a note above the clock line", "; my rig\nclock=125000\n", "1 clock no = ';' unit my = 0",
       "2 offset '125000' = 125000"},
      {"lines that end in CR alone are one line", "c=1 \ro=0 \r10\r20\r",
       "1 clock lone CR '1' unit o = 1", "2 offset after the end = 0"},
      {"a CR LF is no lone CR", "c=1 \r\no=0 \r\n", "1 clock '1' = 1", "2 offset '0' = 0"},
      {"an empty file", "", "1 clock after the end = 0", "2 offset after the end = 0"},
      {"one line", "clock=125000\n", "1 clock '125000' = 125000", "2 offset after the end = 0"},
      {"one line without its line end", "clock=125000", "1 clock '125000' = 125000",
       "2 offset after the end = 0"},
      {"one empty line", "\n", "1 clock empty = 0", "2 offset after the end = 0"},
  };
  for (const auto& c : cases) {
    const PlanRead read = ReadOf(c.plan);
    EXPECT_EQ(read.failure, "none") << c.why;
    EXPECT_EQ(Facts(read.reading.clock), c.clock) << c.why;
    EXPECT_EQ(Facts(read.reading.offset), c.offset) << c.why;
    EXPECT_EQ(read.reading.table.RefClock, read.reading.clock.value) << c.why;
    EXPECT_EQ(read.reading.table.IfOffset, read.reading.offset.value) << c.why;
  }
}

// The first two bytes of line 1 are kept whatever they are, so a plan saved as UTF-16 can
// be told; it is read as bytes all the same, its clock 0.
TEST(ReadBandPlanTest, KeepsTheFirstBytesOfTheClockLine) {
  const std::string text = "clock=125000 kHz\r\noffset=9000\r\n";
  std::string little = "\xFF\xFE", big = "\xFE\xFF";
  for (const char c : text) {
    little += std::string{c, '\0'};
    big += std::string{'\0', c};
  }
  const struct {
    const char* why;
    std::string plan;
    char first, second;
    bool has_second;
  } cases[] = {
      {"UTF-16 little-endian", little, '\xFF', '\xFE', true},
      {"UTF-16 big-endian", big, '\xFE', '\xFF', true},
      {"little-endian without a mark", little.substr(2), 'c', '\0', true},
      {"big-endian without a mark", big.substr(2), '\0', 'c', true},
      {"a line of one byte", "7\n", '7', '\0', false},
  };
  for (const auto& c : cases) {
    const PlanRead read = ReadOf(c.plan);
    EXPECT_EQ(read.failure, "none") << c.why;
    EXPECT_EQ(read.reading.clock.first, c.first) << c.why;
    EXPECT_EQ(read.reading.clock.second, c.second) << c.why;
    EXPECT_EQ(read.reading.clock.has_second, c.has_second) << c.why;
  }
  EXPECT_EQ(Read(little).RefClock, 0);
}

TEST(ReadBandPlanTest, SignLinesSwitchTheOffsetForTheLinesAfterThem) {
  const Reading reading = ReadOf("clock=100 \noffset=10 \n5\n+\n50\n- below\n60\n+x\n1\n").reading;
  EXPECT_EQ(Vfos(reading.table), (std::vector<double>{-5, 60, 50, 11}));
  EXPECT_TRUE(reading.add_offset);
}

// Every case is read with blocks of every size from 1 byte up to the whole plan, so each
// line end, each CR LF pair and each Ctrl-Z also falls across, at the start and at the end
// of a block.
TEST(ReadBandPlanTest, LineEndsAndTheEndOfInputAtEveryBlockBoundary) {
  const struct {
    const char* why;
    std::string bytes;
    std::vector<double> inputs;
  } cases[] = {
      {"CR LF reads like LF", "c=1 \r\no=0 \r\n10\r\n20\r\n", {10, 20}},
      {"empty lines are comments, also at the end", "c=1 \no=0 \n\n10\n\n20\n\n\n", {10, 20}},
      {"a CR inside a line is dropped", "c=1 \no=0 \n1\r2\r\n", {12}},
      {"a CR before the first byte is dropped", "c=1 \no=0 \n\r3\r\n\r\r+\n\r;4\n", {3}},
      {"a CR inside the field is dropped", "c=1 \no=0 \n5=\r 1\r.5\r \r2\n", {1.5}},
      {"lines ending in CR alone are one line", "c=1 \ro=0 \r10\r20\r", {}},
      {"Ctrl-Z at the start of a line ends the input",
       "c=1 \no=0 \n10\n\x1A"
       "20\n",
       {10}},
      {"Ctrl-Z after CR LF ends the input", "c=1 \r\no=0 \r\n10\r\n\x1A\r\n20\r\n", {10}},
      {"Ctrl-Z inside a line is an ordinary byte", "c=1 \no=0 \n10\n2\x1A\n30\n", {10, 2, 30}},
      {"Ctrl-Z after a dropped CR is inside the line", "c=1 \no=0 \n10\r\x1A\n30\n", {10, 30}},
      {"the last line needs no line end", "c=1 \no=0 \n10\n20", {10, 20}},
      {"an empty file is an empty plan", "", {}},
      {"a one-line file", "c=1 \n", {}},
      {"lines 1 to 3 are read even when they start with Ctrl-Z",
       "\x1A"
       "c=1 \n\x1A"
       "o=0 \n\x1A\n5\n",
       {5}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
      EXPECT_EQ(Inputs(ReadOf(c.bytes, chunk).reading.table), c.inputs)
          << c.why << ", blocks of " << chunk;
    }
  }
}

// A line is counted the same whatever its line end or length.
TEST(ReadBandPlanTest, CountsCrLfLinesAndLongLinesAlike) {
  const Reading reading = ReadOf("clock=100000\r\noffset=0\r\n;" + std::string(200000, 'x') +
                                 "\r\n\r\n7,1\r\n" + Frequencies(23))
                              .reading;
  ASSERT_EQ(reading.lines.size(), 24u);
  EXPECT_EQ(Facts(reading.lines[0]), "5 frequency no = '7,1' = 7");
  EXPECT_EQ(reading.line_count, 28);
}

TEST(ReadBandPlanTest, ReadsTwentyFourFrequenciesAndNoMore) {
  std::string plan = "clock=100000 \noffset=0 \n";
  for (int k = 1; k <= 24; ++k) plan += std::to_string(1000 * k) + "\n";
  const BandTable table = Read(plan);
  EXPECT_EQ(table.EntryCount, 24);
  EXPECT_EQ(table.VfoFreq[23], 24000);
  const PlanRead more = ReadOf(plan + "; ok\n25th=1\n");
  EXPECT_EQ(more.failure, "ERangeError: Range check error");
  EXPECT_EQ(more.reading.extra_frequency_line, 28);
  EXPECT_EQ(more.reading.table.EntryCount, 24) << "nothing is stored for the 25th";
  EXPECT_FALSE(more.reading.complete);
}

// A number that fails to convert leaves its line and text in the reading, for the failure
// to be told at it.
TEST(ReadBandPlanTest, FailsOnNumbersBeyondADoubleAndKeepsWhere) {
  const struct {
    const char* why;
    std::string plan;
    std::int64_t line;
    std::string written;
  } cases[] = {
      {"a frequency", "c=1 \no=0 \n1e400 Hz\n", 3, "1e400"},
      {"a clock", "clock=2e308\noffset=0\n", 1, "2e308"},
      {"a VFO frequency beyond, its number not", "c=1 \no=1.7e308 \n+\n1.7e308\n", 4, "1.7e308"},
      {"too many digits", "c=1 \no=0 \n40m=7.1" + std::string(4940, '0') + "\n", 3,
       "7.1" + std::string(NumberScan::kWrittenKept - 3, '0')},
  };
  for (const auto& c : cases) {
    const PlanRead read = ReadOf(c.plan);
    EXPECT_EQ(read.failure, "EOverflow: Floating point overflow") << c.why;
    EXPECT_EQ(read.reading.converting.line, c.line) << c.why;
    EXPECT_EQ(read.reading.converting.written, c.written) << c.why;
    EXPECT_FALSE(read.reading.complete) << c.why;
  }
  EXPECT_GT(ReadOf(cases[3].plan).reading.converting.digits, kMostDigits)
      << "the digits counted, for the failure to say there are too many";
  EXPECT_LE(ReadOf(cases[0].plan).reading.converting.digits, kMostDigits);
  EXPECT_EQ(ReadOf("c=1 \no=0 \n1\n").reading.converting.line, 0) << "once complete";
}

TEST(ReadBandPlanTest, FileFailuresNameTheirCause) {
  ScratchFolder folder;
  // Opening, reading and closing all happen inside FailureOf, so a failure of any of the three is
  // caught and named.
  const auto failure_of = [](const std::string& path) {
    const std::string failure = FailureOf([&] {
      InputFile file(path);
      Reading reading;
      ReadBandPlan(file, reading);
      file.Close();
    });
    // Drops the class name and keeps the message after ": ". If nothing failed, "none" has no
    // colon; npos + 2 then wraps to 1 and the result is "one", which matches no expected message.
    return failure.substr(failure.find(": ") + 2);
  };
  // "plain" is a file, so the path "plain/bands.txt" below uses a file as if it were a folder.
  folder.Write("plain", "x");
  EXPECT_EQ(failure_of(folder.PathOf("missing.txt")), "File not found");
  EXPECT_EQ(failure_of(folder.path()), "File access denied") << "a folder in the file's place";
  EXPECT_EQ(failure_of(folder.PathOf("plain/bands.txt")), "Invalid filename");
  EXPECT_EQ(failure_of(folder.PathOf(std::string(40000, 'x'))), "Invalid filename")
      << "longer than any system allows a path";
}

// All a read gives, as one text: the failure, the table, and every fact of every line kept,
// so two readings compare whole. What the review says is made from these alone.
std::string Everything(const std::string& bytes, std::size_t chunk) {
  const PlanRead read = ReadOf(bytes, chunk);
  const Reading& reading = read.reading;
  const BandTable& table = reading.table;
  std::ostringstream text;
  text.precision(17);
  text << read.failure << "\nclock " << table.RefClock << " offset " << table.IfOffset;
  for (int i = 0; i < table.EntryCount; ++i) {
    text << ' ' << table.InputFreq[static_cast<std::size_t>(i)] << '/'
         << table.VfoFreq[static_cast<std::size_t>(i)];
  }
  text << "\nlines " << reading.line_count << ", left out " << reading.lines_left_out
       << ", adding " << reading.add_offset << ", complete " << reading.complete << ", 25th "
       << reading.extra_frequency_line << ", converting " << reading.converting.line << " '"
       << reading.converting.written << "' " << reading.converting.digits << '\n';
  std::vector<const LineRead*> lines = {&reading.clock, &reading.offset};
  for (const LineRead& line : reading.lines) lines.push_back(&line);
  for (const LineRead* line : lines) {
    const NumberScan& f = line->field;
    text << Facts(*line) << " | " << int{line->first} << ' ' << int{line->second} << ' '
         << line->has_second << ' ' << int{line->first_visible} << " '" << line->name << "' "
         << line->entry << ' ' << line->adds << ' ' << line->sign_line << ' '
         << line->was_adding << " | " << f.negative
         << " '" << f.digits << "' " << f.decimals << ' ' << f.decimals_written << ' '
         << f.exponent << ' ' << f.fault << ' ' << int{f.fault_byte} << ' ' << f.ended_by_nul
         << ' ' << f.has_digits << " '" << f.word_at_fault << "' " << int{f.digit_letter} << " '"
         << f.meant << "'\n";
  }
  return text.str();
}

class ReadGoldenTest : public testing::TestWithParam<std::string> {};

// Each reviewed plan reads to its end, and to the same reading line by line as in one block.
TEST_P(ReadGoldenTest, ReadsToTheEndTheSameInBlocksOfAnySize) {
  const std::string plan = GoldenFile(GetParam(), "bands.txt");
  const PlanRead read = ReadOf(plan);
  EXPECT_EQ(read.failure, "none");
  EXPECT_TRUE(read.reading.complete);
  EXPECT_EQ(Everything(plan, 1), Everything(plan, 0));
}

INSTANTIATE_TEST_SUITE_P(Plans, ReadGoldenTest, testing::ValuesIn(GoldenCases()), GoldenCaseName);

}  // namespace

// Every line the reader passes over unread is one it would have ignored: a line after
// line 3 starting with these bytes, read as a line (blocks of one byte hold no whole line
// to pass over), leaves the same reading as a comment there, for every first byte.
TEST(ReadBandPlanTest, ALinePassedOverIsOneTheReaderIgnores) {
  const std::string head = "clock=100000 \noffset=9000 \n+\n";
  const std::string tail = "\n40m=7,1\n";
  const std::string as_comment = Everything(head + ";" + tail, 1);
  const std::string rests[] = {"57",     ".7",    "+7",     "-7",     "=7",      " 7",
                               "\t7",    "\r7",   "a7",     "x7",     "\x1A" "7", "m=7",
                               "m = -.5", "m=x7",  "m=\r7",  "m=\r",   " \r 7",   "\t;7",
                               " x=7",    "m=.x",  "m 7 =+", "m=\t",   "=.",      " \r"};
  for (int first = 0; first < 256; ++first) {
    for (const std::string& rest : rests) {
      // An LF ends the line at once: the line is empty.
      const std::string line = first == '\n' ? "" : static_cast<char>(first) + rest;
      const std::string whole = line + "\n";
      if (LineMatters(whole.data(), whole.data() + whole.size())) continue;
      EXPECT_EQ(Everything(head + line + tail, 1), as_comment)
          << "a line starting with byte " << first << ", then '" << rest << "'";
    }
  }
}

// The plan is read in blocks of every size, so that every line of it also lies across a
// block boundary, and the scan meets each kind of line at each place of its groups. With
// blocks of one byte, no line that is not empty lies whole in a block: each is read as a
// line, which is what the other sizes must give.
TEST(ReadBandPlanTest, PassingOverLinesChangesNothingAtAnyBlockSize) {
  std::string plan = "clock=100000 kHz\r\noffset=9000 kHz\n; line 3\n";
  const std::string comments[] = {
      "; a comment long enough to fill most of a group of sixty-four bytes\n",
      "# hash\n", "\n", "\r\n", "note\r\n", "; two\r\r\n", "x\x1A\n", ";" + std::string(150, '-') + "\n",
      "\xE2\x80\x9C" "quoted\xE2\x80\x9D\n"};
  const std::string matter[] = {
      "40m=7,1\n",  "  7000\n", "\t+ above\n", "\r3650.5\r\n", "-\n", "+ 20m=14000\n",
      "1e3 x=14100\n", " ; blank comment\n", "\r\r\n", "\r;\n", "\xE2\x80\x93 below\r\n"};
  for (int i = 0; i < 60; ++i) {
    plan += comments[(i * 5) % 9];
    if (i % 3 == 0) plan += comments[(i * 7 + 1) % 9];
    if (i % 4 != 1) plan += matter[i % 11];
  }
  plan += "; the end\n\x1A" "5000\n";
  const std::string line_by_line = Everything(plan, 1);
  const Reading reading = ReadOf(plan, 1).reading;
  ASSERT_FALSE(reading.lines.empty());
  EXPECT_EQ(Facts(reading.lines[0]), "6 frequency '7,1' = 7") << line_by_line;
  for (std::size_t chunk = 2; chunk <= plan.size() + 1; ++chunk) {
    ASSERT_EQ(Everything(plan, chunk), line_by_line) << "blocks of " << chunk;
  }
}

// Lines of 16 bytes put one LF in the same byte lane of every 16 bytes: the scan's lane
// counters then grow fastest, and a count that wraps shows as a wrong line number.
TEST(ReadBandPlanTest, LineNumbersStayExactAfterManyShortLines) {
  for (const std::string line : {"; sixteen bytes\n", "; fifteen bytes\r\n", "\n", ";\n"}) {
    const int count = 100000;
    std::string plan = "clock=100000 \noffset=9000 \n+\n";
    for (int i = 0; i < count; ++i) plan += line;
    plan += "40m=7,1\n";
    const Reading reading = ReadOf(plan, 1 << 16).reading;
    ASSERT_EQ(reading.lines.size(), 1u) << line.size();
    EXPECT_EQ(reading.lines[0].number, 3 + count + 1) << line.size();
    EXPECT_EQ(reading.line_count, 3 + count + 1) << line.size();
  }
}
