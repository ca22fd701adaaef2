// The command line: a question is answered and an unknown argument refused, and neither
// reads the plan nor touches a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "scratch_folder.h"

namespace {

struct Case {
  std::vector<std::string> arguments;
  int exit_status;
  std::string out_starts;  // the start of standard output
  std::string err_has;     // a part of standard error; empty: nothing there
};

class ArgumentsTest : public testing::TestWithParam<Case> {};

TEST_P(ArgumentsTest, AnswersWithoutTouchingAFile) {
  const Case& c = GetParam();
  ScratchFolder folder;
  // A usable plan and a hand-edited table are the bait: a run that went on to its work would
  // rewrite min.inc and add mid.inc and max.inc, and the two checks at the end would show it.
  folder.Write("bands.txt", "clock=100000 kHz\noffset=0\n7000\n");
  folder.Write("min.inc", "; edited by hand\r\n");
  const RunResult run = RunProgram(folder.path(), {VFOTABLES_PATH, c.arguments});
  EXPECT_EQ(run.exit_status, c.exit_status);
  EXPECT_EQ(run.out.substr(0, c.out_starts.size()), c.out_starts);
  // An empty start matches whatever was written, since substr(0, 0) is empty, so silence needs a
  // check of its own.
  if (c.out_starts.empty()) {
    EXPECT_EQ(run.out, "");
  }
  if (c.err_has.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.err_has), std::string::npos) << run.err;
    // The first newline must be the last character. Empty output would pass here, as npos equals 0
    // - 1, but the search above has failed by then.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
  }
  EXPECT_EQ(folder.Read("min.inc"), "; edited by hand\r\n");
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"bands.txt", "min.inc"}));
}

// Only the start of the help, so its later lines may change without touching these cases.
const std::string kUsage =
    "Usage: vfotables [--help | --version]\n       vfotables --calibrate WANTED MEASURED\n";
const std::string kVersion = "vfotables " VFO_VERSION "\n";
const std::string kRefused =
    "vfotables takes no such argument; without arguments it reads bands.txt in the current "
    "folder";

// Help wins over --version and over a --calibrate that lacks a value, but an unknown argument is
// refused even beside --help. A number counts as a value only after --calibrate, so a leading
// 14000 is refused.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentsTest,
    testing::Values(Case{{"--help"}, 0, kUsage, ""}, Case{{"-h"}, 0, kUsage, ""},
                    Case{{"/?"}, 0, kUsage, ""},
                    Case{{"--version"}, 0, kVersion, ""}, Case{{"-V"}, 0, kVersion, ""},
                    Case{{"--version", "--help"}, 0, kUsage, ""},
                    Case{{"myplan.txt"}, 2, "", "vfotables: 'myplan.txt': " + kRefused},
                    Case{{"--help", "bands.txt"}, 2, "", "'bands.txt': " + kRefused},
                    Case{{"--verbose"}, 2, "", "'--verbose': " + kRefused},
                    Case{{"-"}, 2, "", "'-': " + kRefused},
                    Case{{"--calibrate", "14000", "--help"}, 0, kUsage, ""},
                    Case{{"14000", "--calibrate", "14000.1"}, 2, "", "'14000': " + kRefused},
                    Case{{"--calibrate", "1", "--calibrate", "1"}, 2, "",
                         "'--calibrate' given twice"},
                    Case{{"--version", "--calibrate", "1", "1"}, 2, "",
                         "'--version' does not go with --calibrate"}));

// This compares the whole output, where the cases above compare its start. The plain test can
// share the suite name because the parameterised ones are registered as
// CommandLines/ArgumentsTest.
TEST(ArgumentsTest, TheVersionNamesTheNumberAndTheLicence) {
  ScratchFolder folder;
  const RunResult run = RunProgram(folder.path(), {VFOTABLES_PATH, {"--version"}});
  EXPECT_EQ(run.out, kVersion +
                         "Copyright (c) 2026 the vfotables authors\n"
                         "MIT licence: free to use, change and pass on, with no warranty.\n");
}

// Windows has no man; its zip has README.txt beside the program.
TEST(ArgumentsTest, TheHelpNamesAManualThisSystemHas) {
#ifdef _WIN32
  const std::string manual = "README.txt, beside vfotables.exe", not_here = "man vfotables";
#else
  const std::string manual = "man vfotables", not_here = "README.txt";
#endif
  ScratchFolder folder;
  const RunResult run = RunProgram(folder.path(), {VFOTABLES_PATH, {"--help"}});
  EXPECT_NE(run.out.find("The manual: " + manual), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(not_here), std::string::npos) << run.out;
}

#ifndef _WIN32
// The usage or the version is all those requests give: where standard output cannot take it
// (a full disk), the request fails and says so, instead of a success with the text lost.
TEST(ArgumentsTest, AnAnswerThatCannotBeWrittenFails) {
  for (const char* request : {"--help", "--version"}) {
    SCOPED_TRACE(request);
    ScratchFolder folder;
    RunOptions options;
    options.program = "/bin/sh";
    options.arguments = {"-c", std::string(VFOTABLES_PATH) + " " + request + " >/dev/full"};
    const RunResult run = RunProgram(folder.path(), options);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.err, "vfotables: the answer could not be written: No space left on device\n");
  }
}
#endif

}  // namespace
