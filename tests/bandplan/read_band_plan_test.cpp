#include "bandplan/read_band_plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bandplan/line_start.h"
#include "chunked_source.h"
#include "golden_cases.h"
#include "platform/input_file.h"
#include "run_plan.h"
#include "scratch_folder.h"

namespace {

using namespace std::string_literals;

BandTable Read(const std::string& bytes) {
  MemorySource source(bytes);
  Reading reading;
  ReadBandPlan(source, reading);
  return reading.table;
}

// What reading alone raises, though the tables may fail later.
std::string ReadFailureOf(const std::string& bytes) {
  return FailureOf([&] { Read(bytes); });
}

std::vector<double> Inputs(const BandTable& table) {
  return {table.InputFreq.begin(), table.InputFreq.begin() + table.EntryCount};
}

std::vector<double> Vfos(const BandTable& table) {
  return {table.VfoFreq.begin(), table.VfoFreq.begin() + table.EntryCount};
}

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
  EXPECT_EQ(Inputs(table), (std::vector<double>{7.1, 7.15, 7200.5, 7200, 7250, 2, 3}));
}

TEST(ReadBandPlanTest, SignLinesSwitchTheOffsetForTheLinesAfterThem) {
  const ReviewedPlan plan = ReadAndReview("clock=100 \noffset=10 \n5\n+\n50\n- below\n60\n+x\n1\n");
  EXPECT_EQ(Vfos(plan.reading.table), (std::vector<double>{-5, 60, 50, 11}));
  EXPECT_TRUE(plan.reading.add_offset);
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
      EXPECT_EQ(Inputs(ReadAndReview(c.bytes, chunk).reading.table), c.inputs)
          << c.why << ", blocks of " << chunk;
    }
  }
}

TEST(ReadBandPlanTest, ReadsTwentyFourFrequenciesAndNoMore) {
  std::string plan = "clock=100000 \noffset=0 \n";
  for (int k = 1; k <= 24; ++k) plan += std::to_string(1000 * k) + "\n";
  const BandTable table = Read(plan);
  EXPECT_EQ(table.EntryCount, 24);
  EXPECT_EQ(table.VfoFreq[23], 24000);
  EXPECT_EQ(ReadFailureOf(plan + "25000\n"), "ERangeError: Range check error");
}

TEST(ReadBandPlanTest, FailsOnNumbersBeyondADouble) {
  EXPECT_EQ(ReadFailureOf("c=1 \no=0 \n1e400\n"), "EOverflow: Floating point overflow");
  EXPECT_EQ(ReadFailureOf("c=1 \no=1.7e308 \n+\n1.7e308\n"), "EOverflow: Floating point overflow");
}

TEST(ReadBandPlanTest, FileFailuresNameTheirCause) {
  ScratchFolder folder;
  const auto failure_of = [](const std::string& path) {
    const std::string failure = FailureOf([&] {
      InputFile file(path);
      Reading reading;
      ReadBandPlan(file, reading);
      file.Close();
    });
    return failure.substr(failure.find(": ") + 2);
  };
  folder.Write("plain", "x");
  EXPECT_EQ(failure_of(folder.PathOf("missing.txt")), "File not found");
  EXPECT_EQ(failure_of(folder.path()), "File access denied") << "a folder in the file's place";
  EXPECT_EQ(failure_of(folder.PathOf("plain/bands.txt")), "Invalid filename");
  EXPECT_EQ(failure_of(folder.PathOf(std::string(40000, 'x'))), "Invalid filename")
      << "longer than any system allows a path";
}

// The diagnostics of a plan as the program prints them, one line each, failure context too.
std::vector<std::string> DiagnosticsOf(const std::string& bytes) {
  return DiagnosticLines(ReadAndReview(bytes).diagnostics);
}

int FrequencyLines(const std::string& body) {
  int count = 0;
  for (std::size_t start = 0; start < body.size(); start = body.find('\n', start) + 1) {
    if (body[start] >= '0' && body[start] <= '9') ++count;
    if (body.find('\n', start) == std::string::npos) break;
  }
  return count;
}

// 12000 keeps the VFO in range whether the offset of 9000 is added or subtracted.
std::string Frequencies(int count, const std::string& line = "12000\n") {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += line;
  return lines;
}

// A plan whose line 4 is the body's first line, completed to 24 frequencies.
std::string Completed(const std::string& body) {
  return "clock=100000 kHz\noffset=9000 kHz\n+\n" + body + Frequencies(24 - FrequencyLines(body));
}

TEST(ReadBandPlanTest, DiagnosticsNameTheLineOfEachMistake) {
  const struct {
    const char* why;
    std::string plan;
    std::vector<std::string> diagnostics;
  } cases[] = {
      {"a unit without a blank",
       Completed("40m=10.1kHz\n"),
       {"bands.txt:4: warning: '10.1kHz' is not a plain number; read as 101 (put a blank "
        "before a unit)"}},
      {"a decimal comma",
       Completed("80m=3,65\n"),
       {"bands.txt:4: warning: '3,65' is not a plain number; read as 3 (write decimals with "
        "a point)"}},
      {"no \"=\" on a frequency line",
       Completed("40m low 7000\n"),
       {"bands.txt:4: warning: '40m' is not a plain number; read as 40 (a line without "
        "\"=\" is read from its start)"}},
      {"nothing after \"=\"",
       Completed("40m=\n40m= kHz\n"),
       {"bands.txt:4: warning: no number after \"=\"; the frequency is 0",
        "bands.txt:5: warning: no number after \"=\" (found 'kHz'); the frequency is 0"}},
      {"an indented frequency or sign line",
       Completed("   7000\n\t.5\n  + above\n\t-\n  ; fine\n"),
       {"bands.txt:4: warning: a comment, since it starts with a blank, though it looks like a "
        "frequency line (start it in the first column)",
        "bands.txt:5: warning: a comment, since it starts with a tab, though it looks like a "
        "frequency line (start it in the first column)",
        "bands.txt:6: warning: a comment, since it starts with a blank, though it looks like a "
        "\"+\" or \"-\" line (start it in the first column)",
        "bands.txt:7: warning: a comment, since it starts with a tab, though it looks like a "
        "\"+\" or \"-\" line (start it in the first column)"}},
      {"a number on a sign line",
       Completed("-14000\n+.5\n- 20m\n"),
       {"bands.txt:4: warning: a \"-\" line, so the number on it is not read; the frequencies "
        "after it subtract the offset",
        "bands.txt:5: warning: a \"+\" line, so the number on it is not read; the frequencies "
        "after it add the offset"}},
      {"a VFO frequency at or above the clock, or below 0",
       Completed("91000\n-\n1000\n9000.5\n"),
       // Each told in line order; which one ends the run is known only when the tables fail.
       {"bands.txt:4: warning: the VFO frequency 91000 + 9000 = 100000 is not below the clock "
        "100000",
        "bands.txt:6: warning: band 1 is out of order: its lower frequency 91000 (line 4) is above "
        "its middle frequency 1000 (line 6); a band lists its lower, middle and upper frequency "
        "in this order",
        "bands.txt:6: warning: the VFO frequency 1000 - 9000 = -8000 is below 0 (the clock is "
        "100000); with the offset added (a \"+\" line before it) it would be 1000 + 9000 = "
        "10000"}},
      {"a VFO frequency whose word rounds up to 2^32",
       "clock=100000 kHz\noffset=0\n+\n1\n2\n99999.99999\n" + Frequencies(21),
       {"bands.txt:6: warning: the VFO frequency 99999.99999 + 0 = 99999.99999 is so close to "
        "the clock 100000 that its tuning word rounds to 2^32"}},
      {"a clock in MHz, frequencies in kHz",
       "clock=125 MHz\noffset=0\n1810\n",
       {"bands.txt:1: warning: the clock 125 is in another unit than the frequencies: they are "
        "in kHz (1810 on line 3), and 125 kHz is far below any synthesizer's clock; write 125000 "
        "(clock, offset and frequencies share one unit)",
        "bands.txt:3: warning: band 1 has only 1 frequency line (line 3), and a band has 3: "
        "band 1's middle frequency and its upper frequency are written as 0; is a line left out?",
        "bands.txt:3: warning: the VFO frequency 1810 - 0 = 1810 is not below the clock 125 "
        "(clock, offset and frequencies share one unit)"}},
      {"fewer than 24 frequencies",
       "clock=100000\noffset=0\n1000\n2000\n3000\n4000\n5000\n",
       {"bands.txt:7: warning: band 2 has only 2 frequency lines (lines 6-7), and a band has 3: "
        "band 2's upper frequency is written as 0; is a line left out?"}},
      {"whole bands left out are normal",
       "clock=100000\noffset=0\n1000\n2000\n3000\n4000\n5000\n6000\n",
       {}},
      {"no frequencies",
       "clock=100000\noffset=0\n",
       {"bands.txt: warning: no frequency lines: all 24 entries are written as 0"}},
      {"a 25th frequency",
       Completed("1\n; ok\n") + "25th=1\n",
       {"bands.txt:29: error: a 25th frequency line: a plan holds 24, 8 bands of 3"}},
      {"a number too large",
       Completed("1e400 Hz\n"),
       {"bands.txt:4: error: '1e400' or the VFO frequency made with it is too large: the "
        "largest number is about 1.8e308"}},
      {"a clock too large",
       "clock=2e308\noffset=0\n",
       {"bands.txt:1: error: '2e308' is too large: the largest number is about 1.8e308"}},
      {"a clock line without \"=\"",
       "clock: 125000\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: no \"=\" on the clock line; the clock is 0, so no tuning word "
        "can be computed"}},
      {"a clock of 0",
       "clock=0 kHz\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: the clock is 0, so no tuning word can be computed"}},
      {"a clock below 0",
       "clock=-1\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: the clock is below 0, so no VFO frequency above 0 has a tuning "
        "word"}},
      {"a unit on the clock",
       "clock=125000kHz\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: '125000kHz' is not a plain number; read as 125000 (put a blank "
        "before a unit)"}},
      {"the offset line left out",
       "clock=125000 kHz\n+ VFO above\n" + Frequencies(24),
       {"bands.txt:2: warning: no \"=\" on the offset line; the offset is 0; line 2 is always "
        "the offset (write offset=0 when there is none)"}},
      {"the offset line left out before a frequency",
       "clock=125000 kHz\n160m low=1810\n" + Frequencies(23),
       {"bands.txt:2: warning: this looks like a frequency line, but line 2 is always the "
        "offset: the offset is 1810 (write offset=0 when there is none)",
        "bands.txt:25: warning: band 8 has only 2 frequency lines (lines 24-25), and a band has "
        "3: band 8's upper frequency is written as 0; is a line left out?"}},
      {"an empty offset line",
       "clock=125000 kHz\n\n" + Frequencies(24),
       {"bands.txt:2: warning: the offset line is empty; the offset is 0; line 2 is always the "
        "offset (write offset=0 when there is none)"}},
      {"a NUL in a field is a stray byte like any other",
       Completed("40m=7000\0009\n40m=7000x9\n"s),
       {"bands.txt:4: warning: '7000?9' is not a plain number; read as 7000",
        "bands.txt:5: warning: '7000x9' is not a plain number; read as 7000 (put a blank "
        "before a unit)"}},
      {"controls in the plan's text, C1 too, reach no terminal",
       Completed("40m=7\xc2\x9b"
                 "2J\n40m=7\x9b"
                 "2J\n"),
       {"bands.txt:4: warning: '7?2J' is not a plain number; read as 7",
        "bands.txt:5: warning: '7?2J' is not a plain number; read as 7"}},
      {"digits beyond those read",
       "clock=100000\noffset=0\n40m=7.1" + std::string(4940, '0') + "\n",
       {"bands.txt:3: error: '7.10000000000000000000000000000000000000...' has too many "
        "digits: a number is read with up to 4932 digits, leading zeros aside"}},
      {"leading zeros are not counted",
       "clock=100 MHz\noffset=0\n40m=" + std::string(10000, '0') + "7.1\n",
       {"bands.txt:3: warning: band 1 has only 1 frequency line (line 3), and a band has 3: "
        "band 1's middle frequency and its upper frequency are written as 0; is a line left "
        "out?"}},
      {"line numbers count CR LF lines and long lines alike",
       "clock=100000\r\noffset=0\r\n;" + std::string(200000, 'x') + "\r\n\r\n7,1\r\n" +
           Frequencies(23),
       {"bands.txt:5: warning: '7,1' is not a plain number; read as 7 (write decimals with a "
        "point)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DiagnosticsOf(c.plan), c.diagnostics) << c.why;
}

// The mistakes a new user makes, each told at its line and in the plan's own numbers.
TEST(ReadBandPlanTest, TellsTheMistakesOfNewUsers) {
  const struct {
    const char* why;
    std::string plan;
    std::vector<std::string> diagnostics;
  } cases[] = {
      {"a band written upper first",
       Completed("40m low=7200\n40m mid=7100\n40m high=7000\n"),
       {"bands.txt:5: warning: band 1 is out of order: its lower frequency 7200 (line 4) is above "
        "its middle frequency 7100 (line 5); a band lists its lower, middle and upper frequency "
        "in this order",
        "bands.txt:6: warning: band 1 is out of order: its middle frequency 7100 (line 5) is above "
        "its upper frequency 7000 (line 6); a band lists its lower, middle and upper frequency "
        "in this order"}},
      {"equal points are in order, and bands are compared within themselves",
       Completed("7000\n7000\n7000\n3500\n3600\n3700\n"),
       {}},
      {"a label before the band",
       "clock=125000\noffset=9000\n+\nlow 160m=1810\n160m mid=1905\nhigh 160m= .2000 ; top\n"
       "Note: VFO = signal + IF\n" +
           Frequencies(23),
       {"bands.txt:4: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)",
        "bands.txt:6: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)"}},
      {"every line with a label first",
       "clock=125000\noffset=9000\n+\n; 160 m\nlow 160m=1810\nmid 160m=1905\n",
       {"bands.txt: warning: no frequency lines: all 24 entries are written as 0 (a frequency "
        "line starts with a digit in the first column; line 5 looks like one)",
        "bands.txt:5: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)",
        "bands.txt:6: warning: a comment, since it starts with a letter, though it reads like a "
        "frequency line (a frequency line starts with a digit in the first column: write its "
        "band first, as in 160m low=1810)"}},
      {"a VFO frequency above half the clock",
       "clock=125000\noffset=0\n+\n1=62500\n1=62500\n1=71000\n" + Frequencies(21),
       {"bands.txt:6: warning: the VFO frequency 71000 + 0 = 71000 is above half the clock "
        "(125000 / 2 = 62500): the synthesizer makes it only as an image, and its strongest "
        "output is 125000 - 71000 = 54000"}},
      {"a plan without its \"+\" line",
       "clock=125000\noffset=9000\n160m=1810\n160m=1905.5\n" + Frequencies(22),
       {"bands.txt:3: warning: 2 VFO frequencies (lines 3-4) are below 0, the first 1810 - 9000 "
        "= -7190: with the offset added (a \"+\" line before them) they would all be in range"}},
      {"no \"+\" hint where adding the offset does not help either",
       "clock=125000\noffset=9000\n+\n-\n1=-10000\n" + Frequencies(23),
       {"bands.txt:5: warning: the VFO frequency -10000 - 9000 = -19000 is below 0 (the clock is "
        "125000)"}},
      {"numbers as the plan wrote them",
       "clock=125000.0 kHz\noffset=4915.2\n1810\n" + Frequencies(23),
       {"bands.txt:3: warning: the VFO frequency 1810 - 4915.2 = -3105.2 is below 0 (the clock "
        "is 125000.0); with the offset added (a \"+\" line before it) it would be 1810 + 4915.2 = "
        "6725.2"}},
      {"a unit glued to the number, with \"=\" or without",
       Completed("7000kHz\n40m=7.1MHz\n"),
       {"bands.txt:4: warning: '7000kHz' is not a plain number; read as 7000 (put a blank before "
        "a unit)",
        "bands.txt:5: warning: '7.1MHz' is not a plain number; read as 71 (put a blank before a "
        "unit)"}},
      {"a field without digits is told as an empty one",
       Completed("40m=e5\n40m=.\n40m=-\n"),
       {"bands.txt:4: warning: no number after \"=\" (found 'e5'); the frequency is 0",
        "bands.txt:5: warning: no number after \"=\" (found '.'); the frequency is 0",
        "bands.txt:6: warning: no number after \"=\" (found '-'); the frequency is 0"}},
      {"a clock without digits",
       "clock=MHz\noffset=0\n" + Frequencies(24),
       {"bands.txt:1: warning: no number after \"=\" on the clock line; the clock is 0, so no "
        "tuning word can be computed"}},
      {"an empty plan",
       "",
       {"bands.txt: warning: the plan is empty: it needs a clock line, an "
        "offset line and 24 frequency lines, so no tuning word can be "
        "computed"}},
      {"a plan of one line",
       "clock=125000 kHz\n",
       {"bands.txt: warning: the plan has only its clock line: the offset is 0, and all 24 "
        "entries are written as 0"}},
      {"a plan of one line without its line end",
       "clock=125000 kHz",
       {"bands.txt: warning: the plan has only its clock line: the offset is 0, and all 24 "
        "entries are written as 0"}},
      {"a plan of one empty line",
       "\n",
       {"bands.txt: warning: the plan has only its clock line: the offset is 0, and all 24 "
        "entries are written as 0",
        "bands.txt:1: warning: the clock line is empty; the clock is 0, so no tuning word can be "
        "computed"}},
      {"a plan of two lines",
       "clock=125000 kHz\noffset=0\n",
       {"bands.txt: warning: no frequency lines: all 24 entries are written as 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(DiagnosticsOf(c.plan), c.diagnostics) << c.why;
}

// Saved as UTF-16, with or without a byte-order mark, either byte order: one diagnostic
// instead of one for every line.
TEST(ReadBandPlanTest, APlanSavedAsUtf16IsToldOnce) {
  const std::string text = "clock=125000 kHz\r\noffset=9000\r\n+\r\n160m=1810\r\n7000\r\n";
  std::string little = "\xFF\xFE", big = "\xFE\xFF", little_bare, big_bare;
  for (const char c : text) {
    little += std::string{c, '\0'};
    big += std::string{'\0', c};
  }
  little_bare = little.substr(2);
  big_bare = big.substr(2);
  const std::vector<std::string> told = {
      "bands.txt: warning: the file is UTF-16 text, which is not read: save it as plain text "
      "(ANSI or UTF-8)"};
  for (const std::string& plan : {little, big, little_bare, big_bare}) {
    EXPECT_EQ(DiagnosticsOf(plan), told);
  }
  for (const std::string& line : DiagnosticsOf("7\n")) {
    EXPECT_EQ(line.find("UTF-16"), std::string::npos) << "a line of one byte is no UTF-16";
  }
  EXPECT_EQ(ReadFailureOf(little), "none") << "read as it always was: the tables will fail";
  EXPECT_EQ(Read(little).RefClock, 0);
}

// Real plans, in Hz, kHz and MHz, of HF and LF/MF bands, with clocks of 20 MHz to 1 GHz and
// offsets of 0 to 100 MHz, say nothing about their units; the same plans with the clock in
// another unit than the frequencies, or the offset 1000 times too large, are told where the
// VFO frequencies no longer fit below half the clock. Where they still fit, the plan reads as
// one in the clock's unit, which tunes other frequencies: it is not told. An offset 1000
// times too small reads as a CW note or a low IF, which plans have: it is not told.
TEST(ReadBandPlanTest, TellsAClockOrOffsetInAnotherUnit) {
  // Frequencies in kHz: 2200 m, 630 m, 160 m, and HF up to 6 m.
  const std::vector<double> lf_mf = {135.7, 136.5, 137.8, 472, 475, 479, 1810, 1900, 2000};
  const std::vector<double> hf = {3500,  3650,  3800,  7000,  7100,  7200,  14000, 14175, 14350,
                                  21000, 21225, 21450, 28000, 28850, 29700, 50000, 52000, 54000};
  const auto plan = [](double clock, double offset, const std::vector<double>& khz, double unit) {
    std::ostringstream text;
    text.precision(12);
    text << "clock=" << clock << " \noffset=" << offset << " \n+\n";
    for (const double f : khz) text << "1=" << f * 1000 / unit << "\n";
    return text.str();
  };
  const auto units_told = [](const std::string& bytes) {
    int count = 0;
    for (const std::string& line : DiagnosticsOf(bytes)) {
      count += line.find("in another unit than the frequencies") != std::string::npos ||
               line.find("is the clock") != std::string::npos ||
               line.find("is the offset") != std::string::npos;
    }
    return count;
  };
  for (const auto* bands : {&lf_mf, &hf}) {
    for (const double unit : {1.0, 1e3, 1e6}) {
      for (const double clock : {20e6, 25e6, 125e6, 180e6, 400e6, 1e9}) {
        for (const double offset : {0.0, 455e3, 4.9152e6, 9e6, 10.7e6, 45e6, 100e6}) {
          const std::string at = " (unit " + std::to_string(unit) + ", clock " +
                                 std::to_string(clock) + ", offset " + std::to_string(offset) + ")";
          // A plan whose VFO frequencies do not fit the clock is no correct plan.
          const bool fits = bands->back() * 1000 + offset < clock;
          if (!fits) continue;
          EXPECT_EQ(units_told(plan(clock / unit, offset / unit, *bands, unit)), 0)
              << "silent" << at;
          for (const double wrong : {1e3, 1e-3}) {
            if (unit * wrong < 1 || unit * wrong > 1e6) continue;  // no such unit
            const bool clock_fits = bands->back() * 1000 + offset <= clock / wrong / 2;
            const int clock_told = units_told(plan(clock / unit / wrong, offset / unit, *bands, unit));
            if (clock_fits) {
              EXPECT_EQ(clock_told, 0) << "a plan in the clock's unit" << at;
            } else {
              EXPECT_GE(clock_told, 1) << "the clock in another unit" << at;
            }
            if (offset == 0) continue;
            const int told = units_told(plan(clock / unit, offset / unit / wrong, *bands, unit));
            if (wrong > 1) {
              EXPECT_EQ(told, 0) << "an offset 1000 times too small" << at;
            } else if (offset * 1000 > 500e6) {
              EXPECT_GE(told, 1) << "an offset 1000 times too large" << at;
            }
          }
        }
      }
    }
  }
  // Frequencies a thousand times smaller than the clock and offset suggest, whose VFO
  // frequencies all fit below half the clock, are a plan of other frequencies: not told.
  EXPECT_EQ(units_told(plan(125000, 9000, hf, 1e6)), 0) << "frequencies of a VLF plan";
  // Where they do not fit, the clock is told.
  EXPECT_GE(units_told(plan(125, 9000, hf, 1e3)), 1) << "the clock in MHz, the rest in kHz";
  for (const char* name :
       {"example", "hertz", "partial", "negative_input", "ties", "min_rounding"}) {
    std::ifstream in(std::string(CASES_DIR) + "/" + name + "/bands.txt", std::ios::binary);
    EXPECT_EQ(units_told(std::string(std::istreambuf_iterator<char>(in), {})), 0) << name;
  }
}

TEST(ReadBandPlanTest, APlanAsDocumentedGivesNoDiagnostic) {
  const std::string plan =
      "clock=125000 kHz, reference clock\n"
      "offset=9000 kHz, intermediate frequency\n"
      "+ below 9 MHz the VFO runs above the signal\n"
      "\n"
      "160m low=1810\n"
      "160m mid=1905\t; tab before a comment\n"
      "160m high=2000\n"
      "- above 9 MHz: VFO = signal - 9000\n" +
      Frequencies(21);
  EXPECT_EQ(DiagnosticsOf(plan), std::vector<std::string>{});
}

TEST(ReadBandPlanTest, DiagnosticsStopAtTwentyButAlwaysShowTheFailure) {
  std::string mistakes;
  for (int i = 0; i < 30; ++i) mistakes += " 7000\n";
  const std::vector<std::string> warned = DiagnosticsOf(Completed(mistakes));
  ASSERT_EQ(warned.size(), 21u);
  EXPECT_EQ(warned[0].substr(0, 24), "bands.txt:4: warning: a ") << "the first in line order";
  EXPECT_EQ(warned[19].substr(0, 24), "bands.txt:23: warning: a");
  EXPECT_EQ(warned[20], "vfotables: 10 more diagnostics not shown");

  const std::vector<std::string> failed = DiagnosticsOf(Completed(mistakes) + "25\n");
  ASSERT_EQ(failed.size(), 21u);
  EXPECT_EQ(failed[18].substr(0, 24), "bands.txt:22: warning: a");
  EXPECT_EQ(failed[19],
            "bands.txt:58: error: a 25th frequency line: a plan holds 24, 8 "
            "bands of 3")
      << "the cause, in line order, though twenty came before it";
  EXPECT_EQ(failed[20], "vfotables: 11 more diagnostics not shown");
}

}  // namespace

namespace {

// All a read gives, as one text: the table, the diagnostics and what ended the run.
std::string Outcome(const std::string& bytes, std::size_t chunk) {
  const ReviewedPlan plan = ReadAndReview(bytes, chunk);
  std::ostringstream outcome;
  if (plan.failure == "none") {
    const BandTable& table = plan.reading.table;
    outcome << (plan.reading.add_offset ? "add" : "subtract");
    for (std::size_t i = 0; i < static_cast<std::size_t>(table.EntryCount); ++i) {
      outcome << ' ' << table.InputFreq[i] << '/' << table.VfoFreq[i];
    }
  } else {
    outcome << plan.failure.substr(plan.failure.find(": ") + 2);
  }
  return outcome.str() + "\n" + plan.diagnostics.Text("vfotables");
}

}  // namespace

// Every line the reader passes over unread is one it would have ignored: a line after
// line 3 starting with these bytes, read as a line (blocks of one byte hold no whole line
// to pass over), tells the same as a comment there, for every first byte.
TEST(ReadBandPlanTest, ALinePassedOverIsOneTheReaderIgnores) {
  const std::string head = "clock=100000 \noffset=9000 \n+\n";
  const std::string tail = "\n40m=7,1\n";
  const std::string as_comment = Outcome(head + ";" + tail, 1);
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
      EXPECT_EQ(Outcome(head + line + tail, 1), as_comment)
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
      "# hash\n", "\n", "\r\n", "note\r\n", "; two\r\r\n", "x\x1A\n", ";" + std::string(150, '-') + "\n"};
  const std::string matter[] = {
      "40m=7,1\n",  "  7000\n", "\t+ above\n", "\r3650.5\r\n", "-\n", "+ 20m=14000\n",
      "1e3 x=14100\n", " ; blank comment\n", "\r\r\n", "\r;\n"};
  for (int i = 0; i < 60; ++i) {
    plan += comments[(i * 5) % 8];
    if (i % 3 == 0) plan += comments[(i * 7 + 1) % 8];
    if (i % 4 != 1) plan += matter[i % 10];
  }
  plan += "; the end\n\x1A" "5000\n";
  const std::string line_by_line = Outcome(plan, 1);
  EXPECT_NE(line_by_line.find("bands.txt:6: warning: '7,1' is not a plain number"), std::string::npos)
      << line_by_line;
  for (std::size_t chunk = 2; chunk <= plan.size() + 1; ++chunk) {
    ASSERT_EQ(Outcome(plan, chunk), line_by_line) << "blocks of " << chunk;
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
    const std::string expected = "bands.txt:" + std::to_string(3 + count + 1) + ": warning: '7,1'";
    EXPECT_NE(Outcome(plan, 1 << 16).find(expected), std::string::npos) << line.size();
  }
}
