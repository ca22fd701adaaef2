// vfotables --calibrate: one corrected line on standard output, one line for people on
// standard error, the exit status, and no file written or changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "scratch_folder.h"

namespace {

const std::string kPlan =
    "clock=125000 kHz, reference\r\noffset=9000 kHz\r\n+\r\n160m low=1810\r\n";

// Gathered while the scratch folder still exists, so a test can check the files after Calibrate
// has returned.
struct Calibrated {
  RunResult run;
  std::vector<std::string> names;  // the folder's files after the run
  bool plan_kept;
};

// Runs --calibrate with the given values in a fresh folder. With with_plan false no bands.txt is
// written and the plan argument is ignored.
Calibrated Calibrate(const std::string& plan, const std::vector<std::string>& values,
                     bool with_plan = true) {
  ScratchFolder folder;
  if (with_plan) folder.Write("bands.txt", plan);
  folder.Write("min.inc", "; edited by hand\r\n");
  std::vector<std::string> arguments = {"--calibrate"};
  arguments.insert(arguments.end(), values.begin(), values.end());
  RunOptions options;
  options.arguments = arguments;
  const RunResult run = RunProgram(folder.path(), options);
  // Without a plan there is nothing to compare, so min.inc alone decides.
  const bool kept = (!with_plan || folder.Read("bands.txt") == plan) &&
                    folder.Read("min.inc") == "; edited by hand\r\n";
  return {run, folder.Names(), kept};
}

// In alphabetical order, because the vectors are compared element by element.
std::vector<std::string> Files(bool with_plan) {
  return with_plan ? std::vector<std::string>{"bands.txt", "min.inc"}
                   : std::vector<std::string>{"min.inc"};
}

TEST(CalibrateTest, WritesTheCorrectedLineAndNoFile) {
  // 14000.35 / 14000 is 1.000025, which is 25 ppm, and 125000 * 1.000025 gives 125003.125.
  const Calibrated c = Calibrate(kPlan, {"14000", "14000.35"});
  EXPECT_EQ(c.run.exit_status, 0) << c.run.err;
  EXPECT_EQ(c.run.out, "clock=125003.125 kHz, reference\n");
  // After the program's name, which is vfotables.exe on Windows.
  EXPECT_EQ(c.run.err.substr(c.run.err.find(": ")),
            ": the clock runs 25 ppm fast, 3.125 kHz above the 125000 on line 1: "
            "replace line 1 with the line shown, make the tables again and rebuild the "
            "firmware\n");
  EXPECT_EQ(c.names, Files(true));
  EXPECT_TRUE(c.plan_kept);
}

// The corrected line, put in place of line 1, makes a plan that runs, and its clock is the
// corrected one.
TEST(CalibrateTest, TheCorrectedLineMakesAPlanThatRuns) {
  // 24 rising frequencies, 7000 to 7230, fill 8 bands of 3 in order, so the second run has nothing
  // to warn about and its standard error can be required empty.
  std::string plan = "clock=100000\noffset=0\n";
  for (int k = 0; k < 24; ++k) plan += std::to_string(7000 + 10 * k) + "\n";
  const Calibrated c = Calibrate(plan, {"7000", "7000.1"});
  ASSERT_EQ(c.run.exit_status, 0) << c.run.err;
  // 100000 * 7000.1 / 7000 has no finite decimal form, so this also fixes how many digits are
  // printed.
  EXPECT_EQ(c.run.out, "clock=100001.4285714286\n");
  ScratchFolder folder;
  // The output ends in its own newline, so it takes the place of everything up to and including
  // the first newline of the plan.
  folder.Write("bands.txt", c.run.out + plan.substr(plan.find('\n') + 1));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(folder.Exists("mid.inc"));
}

// The tables' comments show a VFO frequency with three decimals: WANTED taken from them
// stands for the plan's exact one, and the calibration says so; both clocks are 2 ppm fast.
TEST(CalibrateTest, AVfoFrequencyFromTheTablesCommentsIsTakenExactly) {
  const struct {
    std::string plan;
    std::string wanted;
    std::string measured;
    std::string exact;
  } cases[] = {
      {"clock=125 MHz\noffset=10.7 MHz\n10m high=29.6996\n", "19.000", "18.999638", "18.9996"},
      {"clock=125 MHz\noffset=4.9152 MHz\n+\n10m high=29.6\n", "34.515", "34.5152690304",
       "34.5152"},
  };
  for (const auto& c : cases) {
    // WANTED is the VFO frequency as the tables show it.
    std::string plan = c.plan;
    for (int k = 0; k < 23; ++k) plan += "29.6\n";
    ScratchFolder folder;
    folder.Write("bands.txt", plan);
    ASSERT_EQ(RunProgram(folder.path()).exit_status, 0);
    ASSERT_NE(folder.Read("min.inc").find(" " + c.wanted + "\r\n"), std::string::npos)
        << folder.Read("min.inc");

    const Calibrated calibrated = Calibrate(plan, {c.wanted, c.measured});
    EXPECT_EQ(calibrated.run.exit_status, 0) << calibrated.run.err;
    EXPECT_EQ(calibrated.run.out.substr(0, 15), "clock=125.00025") << calibrated.run.out;
    EXPECT_NE(calibrated.run.err.find(": WANTED " + c.wanted + " is the VFO frequency " +
                                      c.exact + " of line "),
              std::string::npos)
        << calibrated.run.err;
    EXPECT_NE(calibrated.run.err.find("the calibration uses " + c.exact + "; the clock runs 2"),
              std::string::npos)
        << calibrated.run.err;
    EXPECT_EQ(calibrated.run.err.find('\n'), calibrated.run.err.size() - 1) << calibrated.run.err;
    EXPECT_TRUE(calibrated.plan_kept);
  }
}

// Entries the tables show alike, of different frequencies: which was measured, only the user
// knows.
TEST(CalibrateTest, ARoundedVfoFrequencyOfTwoEntriesIsRefused) {
  const Calibrated c = Calibrate("clock=125 MHz\r\noffset=10.7 MHz\r\n29.6996\r\n29.7004\r\n",
                                 {"19.000", "19.000038"});
  EXPECT_EQ(c.run.exit_status, 2);
  EXPECT_EQ(c.run.out, "");
  EXPECT_EQ(c.run.err.substr(c.run.err.find(": ")),
            ": WANTED 19.000 is how the tables show the VFO frequencies 18.9996 of line 3 and "
            "19.0004 of line 4: give the exact one of the entry measured, as written here\n");
  EXPECT_EQ(c.names, Files(true));
  EXPECT_TRUE(c.plan_kept);
}

// What a run says of a clock it cannot read, said alone: exit 1, nothing on standard output.
TEST(CalibrateTest, AClockThatCannotBeReadIsToldAsARunTellsIt) {
  for (const std::string line_one : {"clock=\n", "clock 125000\n", "clock=10.1kHz\n", "clock=0\n",
                                     "clock=-125000 kHz\n", "clock=1e999\n", ""}) {
    // The last case is a plan with no bytes at all, not one with a blank first line; its error
    // names the file but no line.
    const std::string plan = line_one + (line_one.empty() ? "" : "offset=0\n7000\n");
    const Calibrated c = Calibrate(plan, {"14000", "14000.35"});
    EXPECT_EQ(c.run.exit_status, 1) << line_one;
    EXPECT_EQ(c.run.out, "") << line_one;
    EXPECT_EQ(c.run.err.find('\n'), c.run.err.size() - 1) << "one line: " << c.run.err;
    const std::string prefix = line_one.empty() ? "bands.txt: error: " : "bands.txt:1: error: ";
    // Must hold before the message is cut out below: substr throws when it starts beyond the end
    // of the text.
    ASSERT_EQ(c.run.err.substr(0, prefix.size()), prefix) << c.run.err;
    EXPECT_EQ(c.names, Files(true));
    EXPECT_TRUE(c.plan_kept);

    ScratchFolder folder;
    folder.Write("bands.txt", plan);
    const RunResult run = RunProgram(folder.path());
    const std::string message = c.run.err.substr(prefix.size());
    // Searched for and not compared whole, because the run has more to say: a plan with the single
    // frequency 7000 also gets a warning about its unfinished band.
    EXPECT_NE(run.err.find(message), std::string::npos) << "the run says:\n"
                                                        << run.err << "the calibration:\n"
                                                        << c.run.err;
  }
}

// The plan is absent from both folders, so the full line of the calibration, file name included,
// must turn up in what the run writes. 18 is the length of "bands.txt: error: ".
TEST(CalibrateTest, AMissingPlanIsToldAsARunTellsIt) {
  const Calibrated c = Calibrate("", {"14000", "14000.35"}, false);
  EXPECT_EQ(c.run.exit_status, 1);
  EXPECT_EQ(c.run.out, "");
  EXPECT_EQ(c.run.err.substr(0, 18), "bands.txt: error: ") << c.run.err;
  EXPECT_EQ(c.names, Files(false));
  ScratchFolder folder;
  const RunResult run = RunProgram(folder.path());
  EXPECT_NE(run.err.find(c.run.err), std::string::npos) << run.err;
}

TEST(CalibrateTest, RefusesWithOneLineAndWritesNothing) {
  const struct {
    std::vector<std::string> values;
    std::string err_has;
    bool with_plan;
  } cases[] = {
      {{}, "vfotables: --calibrate takes two values, WANTED and MEASURED", true},
      {{"14000"}, "; MEASURED is missing", true},
      {{"14000", "14000.3", "14000.4"}, "vfotables: '14000.4': one value too many", true},
      {{"14000", "14.0003"}, "MEASURED 14.0003 looks like MHz where the plan is in kHz", true},
      {{"14000", "14200"}, "MEASURED 14200 is 1.43 % above WANTED 14000", true},
      {{"14000", "14kHz"}, "MEASURED '14kHz' is not a plain number", true},
      {{"-14000", "14000"}, "WANTED '-14000' is not above 0", true},
      // Values are refused before the plan is looked for.
      {{"14000", "0"}, "MEASURED '0' is not above 0", false},
  };
  for (const auto& refusal : cases) {
    const Calibrated c = Calibrate(kPlan, refusal.values, refusal.with_plan);
    EXPECT_EQ(c.run.exit_status, 2) << refusal.err_has;
    EXPECT_EQ(c.run.out, "");
    EXPECT_NE(c.run.err.find(refusal.err_has), std::string::npos) << c.run.err;
    EXPECT_EQ(c.run.err.find('\n'), c.run.err.size() - 1) << "one line: " << c.run.err;
    EXPECT_EQ(c.names, Files(refusal.with_plan));
    EXPECT_TRUE(c.plan_kept);
  }
}

#ifndef _WIN32
// The corrected line is all a calibration gives: where standard output cannot take it (a full
// disk), the calibration fails and says so, instead of a success with the line lost.
TEST(CalibrateTest, ALineThatCannotBeWrittenFailsTheCalibration) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  RunOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", std::string(VFOTABLES_PATH) + " --calibrate 14000 14000.35 >/dev/full"};
  const RunResult run = RunProgram(folder.path(), options);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.err, "vfotables: the corrected line could not be written: No space left on device\n");
}
#endif

}  // namespace
