#include "bandplan/read_band_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chunked_source.h"
#include "scratch_folder.h"

namespace {

using namespace std::string_literals;

BandTable Read(const std::string& bytes) {
  MemorySource source(bytes);
  return ReadBandPlan(source);
}

std::string FailureOf(const std::string& bytes) {
  try {
    Read(bytes);
  } catch (const Failure& failure) {
    return failure.class_name + ": " + failure.message;
  }
  return "none";
}

std::vector<double> Inputs(const BandTable& table) {
  std::vector<double> values;
  for (int k = 1; k <= table.EntryCount; ++k) values.push_back(table.InputFreq[k]);
  return values;
}

std::vector<double> Vfos(const BandTable& table) {
  std::vector<double> values;
  for (int k = 1; k <= table.EntryCount; ++k) values.push_back(table.VfoFreq[k]);
  return values;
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
  EXPECT_EQ(table.InputFreq[4], 0) << "unfilled entries stay 0";
}

TEST(ReadBandPlanTest, ANumberEndsAtItsFirstBlankOrTab) {
  const BandTable table = Read(
      "clock=100000\n"         // ends its line
      "offset=\t 9000 kHz\n"  // blanks and tabs before it
      "40m=7.1 \n"             // a trailing blank
      "40m=7.15 ; CW end\n"    // a comment after it
      "40m=7200.5\t; top\n"    // a tab after it
      "7200\n"                 // no "=": the whole line
      "7250\tkHz\n"            // no "=": the whole line up to the tab
      "1e3 x=2 kHz\n"          // the number after "=", even so
      "1e3 x=\t\t3\n");        // and after tabs
  EXPECT_EQ(table.RefClock, 100000);
  EXPECT_EQ(table.IfOffset, 9000);
  EXPECT_EQ(Inputs(table), (std::vector<double>{7.1, 7.15, 7200.5, 7200, 7250, 2, 3}));
}

TEST(ReadBandPlanTest, SignLinesSwitchTheOffsetForTheLinesAfterThem) {
  const BandTable table = Read("clock=100 \noffset=10 \n5\n+\n50\n- below\n60\n+x\n1\n");
  EXPECT_EQ(Vfos(table), (std::vector<double>{-5, 60, 50, 11}));
  EXPECT_TRUE(table.AddOffset);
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
       "\x1A" "c=1 \n\x1A" "o=0 \n\x1A\n5\n",
       {5}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
      ChunkedSource source(c.bytes, chunk);
      EXPECT_EQ(Inputs(ReadBandPlan(source)), c.inputs) << c.why << ", blocks of " << chunk;
    }
  }
}

TEST(ReadBandPlanTest, ReadsTwentyFourFrequenciesAndNoMore) {
  std::string plan = "clock=100000 \noffset=0 \n";
  for (int k = 1; k <= 24; ++k) plan += std::to_string(1000 * k) + "\n";
  const BandTable table = Read(plan);
  EXPECT_EQ(table.EntryCount, 24);
  EXPECT_EQ(table.VfoFreq[24], 24000);
  EXPECT_EQ(FailureOf(plan + "25000\n"), "ERangeError: Range check error");
}

TEST(ReadBandPlanTest, FailsOnNumbersBeyondADouble) {
  EXPECT_EQ(FailureOf("c=1 \no=0 \n1e400\n"), "EOverflow: Floating point overflow");
  EXPECT_EQ(FailureOf("c=1 \no=1.7e308 \n+\n1.7e308\n"), "EOverflow: Floating point overflow");
}

TEST(ReadBandPlanTest, FileFailuresNameTheirCause) {
  ScratchFolder folder;
  const auto failure_of = [](const std::string& path) {
    try {
      ReadBandPlan(path);
    } catch (const Failure& failure) {
      return failure.message;
    }
    return std::string("none");
  };
  folder.Write("plain", "x");
  EXPECT_EQ(failure_of(folder.PathOf("missing.txt")), "File not found");
  EXPECT_EQ(failure_of(folder.path()), "File access denied") << "a folder in the file's place";
  EXPECT_EQ(failure_of(folder.PathOf("plain/bands.txt")), "Invalid filename");
  EXPECT_EQ(failure_of(folder.PathOf(std::string(40000, 'x'))), "Invalid filename")
      << "longer than any system allows a path";
}

}  // namespace
