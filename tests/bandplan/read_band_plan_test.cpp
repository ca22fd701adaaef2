#include "bandplan/read_band_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_folder.h"

namespace {

using namespace std::string_literals;

BandTable Read(const std::string& bytes) {
  ScratchFolder folder;
  folder.Write("bands.txt", bytes);
  return ReadBandPlan(folder.PathOf("bands.txt"));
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

TEST(ReadBandPlanTest, ANumberEndsAtItsFirstBlank) {
  const BandTable table = Read(
      "clock=100000\n"       // ends its line
      "offset=  9000 kHz\n"  // blanks before it
      "40m=7.1 \n"           // a trailing blank
      "40m=7.15 ; CW end\n"  // a comment after it
      "7200\n"               // no "=": the whole line
      "1e3 x=2 kHz\n");      // the number after "=", even so
  EXPECT_EQ(table.RefClock, 100000);
  EXPECT_EQ(table.IfOffset, 9000);
  EXPECT_EQ(Inputs(table), (std::vector<double>{7.1, 7.15, 7200, 2}));
}

TEST(ReadBandPlanTest, SignLinesSwitchTheOffsetForTheLinesAfterThem) {
  const BandTable table = Read("clock=100 \noffset=10 \n5\n+\n50\n- below\n60\n+x\n1\n");
  EXPECT_EQ(Vfos(table), (std::vector<double>{-5, 60, 50, 11}));
  EXPECT_TRUE(table.AddOffset);
}

TEST(ReadBandPlanTest, LineEndsAndTheEndOfInput) {
  const struct {
    const char* why;
    std::string bytes;
    std::vector<double> inputs;
  } cases[] = {
      {"CR LF reads like LF", "c=1 \r\no=0 \r\n10\r\n20\r\n", {10, 20}},
      {"empty lines are comments, also at the end", "c=1 \no=0 \n\n10\n\n20\n\n\n", {10, 20}},
      {"a CR inside a line is dropped", "c=1 \no=0 \n1\r2\r\n", {12}},
      {"lines ending in CR alone are one line", "c=1 \ro=0 \r10\r20\r", {}},
      {"Ctrl-Z at the start of a line ends the input",
       "c=1 \no=0 \n10\n\x1A"
       "20\n",
       {10}},
      {"Ctrl-Z inside a line is an ordinary byte", "c=1 \no=0 \n10\n2\x1A\n30\n", {10, 2, 30}},
      {"the last line needs no line end", "c=1 \no=0 \n10\n20", {10, 20}},
      {"an empty file is an empty plan", "", {}},
      {"a one-line file", "c=1 \n", {}},
      {"the third line is read even after Ctrl-Z",
       "c=1 \no=0 \n\x1A"
       "5\n",
       {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Inputs(Read(c.bytes)), c.inputs) << c.why;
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
