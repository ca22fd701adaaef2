// The built program in scratch folders: exit status, console output and every file's bytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/run_program.h"
#include "golden_cases.h"
#include "report_text.h"
#include "scratch_folder.h"

namespace {

// Runs the built program as a user would, in a fresh scratch folder per case, and judges it from
// outside. A test writes bands.txt (or leaves it out), starts the program there through
// RunProgram, then compares the RunResult and the folder's files with exact texts. Two
// parameterised suites carry most of this: golden plans that must succeed, and broken plans that
// must fail without touching a table. The single tests after them cover what needs its own setup,
// such as an editor, links, owners or a renamed program. The table names listed here are shared by
// both suites, which loop over them to fill and check the folder.
const std::vector<std::string> kTables = {"max.inc", "mid.inc", "min.inc"};

class GoldenTest : public testing::TestWithParam<std::string> {};

// Each case folder holds a plan and the three tables it must give, reviewed by hand, and what
// the run says on standard error when that is not nothing.
TEST_P(GoldenTest, WritesTheReviewedTables) {
  // The folder starts without tables, so what is read below can only come from this run.
  ScratchFolder folder;
  folder.Write("bands.txt", GoldenFile(GetParam(), "bands.txt"));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "");
  // Compared for every case, so a plan without diagnostics passes only when GoldenFile gives an
  // empty text for it; a new warning on a quiet plan fails here.
  EXPECT_EQ(run.err, GoldenFile(GetParam(), "diagnostics.txt"));
  for (const std::string& table : kTables) {
    EXPECT_EQ(folder.Read(table), GoldenFile(GetParam(), table)) << GetParam() << " " << table;
  }
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"bands.txt", "max.inc", "mid.inc", "min.inc"}))
      << "no temporary file stays behind";
}

// Every case becomes a test of its own under the name GoldenCaseName gives it, so one bad plan
// does not hide the results of the others.
INSTANTIATE_TEST_SUITE_P(Plans, GoldenTest, testing::ValuesIn(GoldenCases()), GoldenCaseName);

// One broken plan and all that the run must say about it. A run speaks twice: a fixed report on
// standard output, and diagnostics for people on standard error; both are compared whole, so the
// order of the diagnostics counts too.
struct FailureCase {
  // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
  // digits and underscores only.
  const char* name;
  // Printed with a failed expectation, to tell what the plan was meant to provoke.
  const char* why;
  std::string plan;
  // Compared with the output after MaskedReport, not with the raw output; the raw form, address
  // included, is checked in TheReportNamesTheProgramAndAStableAddress.
  std::string report;
  std::string diagnostics;           // standard error
};

// A failing case shows its name, not a dump of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedRunTest : public testing::TestWithParam<FailureCase> {};

// Tables that exist before the run stay as they were: every word is computed before any file
// is touched, so a failure at any table leaves all three, never a mixed set.
TEST_P(FailedRunTest, ReportsAndLeavesNoDamagedTable) {
  const FailureCase& c = GetParam();
  ScratchFolder folder;
  folder.Write("bands.txt", c.plan);
  // Each table gets its own old text, so a table that was rewritten, emptied or swapped with
  // another no longer matches.
  for (const std::string& table : kTables) folder.Write(table, "old " + table);
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1) << c.why;
  EXPECT_EQ(MaskedReport(run.out), c.report) << c.why;
  EXPECT_EQ(run.err, c.diagnostics) << c.why;
  for (const std::string& table : kTables) {
    EXPECT_EQ(folder.Read(table), "old " + table) << c.why << ": " << table << " is untouched";
  }
  // Four names: the plan and the three old tables.
  EXPECT_EQ(folder.Names().size(), 4u) << c.why << ": no temporary file stays behind";
}

std::string PlanWith(const std::string& frequencies) {
  return "clock=100000 kHz\noffset=9000 kHz\n+\n" + frequencies;
}

// The warning about a plan of one frequency line, that line `line`.
std::string OneLineOfABand(int line) {
  // The line number appears twice in the warning, once as the place and once in its words. The
  // text holds only for a plan whose single frequency is the lower one of band 1.
  const std::string at = std::to_string(line);
  return "bands.txt:" + at + ": warning: band 1 has only 1 frequency line (line " + at +
         "), and a band has 3: band 1's middle frequency and its upper frequency are written as "
         "0; is a line left out?\n";
}

// Each line must bring its own line end, since nothing is put between the copies; a count of 0
// gives an empty text.
std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedRunTest,
    testing::Values(
        FailureCase{
            "ZeroClock",
            "a zero clock",
            "clock=0\noffset=0\n1000\n",
            ExpectedReport("EZeroDivide", "Floating point division by zero."),
            "bands.txt:1: error: the clock is 0, so no tuning word can be computed\n" +
                OneLineOfABand(3)},
        FailureCase{"WordOutOfRangeInMid",
                    "a word out of range in mid.inc: every word is made before a table is "
                    "touched, so min.inc stays as it was too",
                    PlanWith("1000\n100000\n1000\n"),
                    ExpectedReport("ERangeError", "Range check error."),
                    "bands.txt:5: error: the VFO frequency 100000 + 9000 = 109000 is not below "
                    "the clock 100000\n"
                    "bands.txt:6: warning: band 1 is out of order: its middle frequency 100000 "
                    "(line 5) is above its upper frequency 1000 (line 6); a band lists its lower, "
                    "middle and upper frequency in this order\n"},
        FailureCase{"WordOutOfRangeInMax",
                    "a word out of range only in max.inc, the last table",
                    PlanWith("1000\n1000\n100000\n"),
                    ExpectedReport("ERangeError", "Range check error."),
                    "bands.txt:6: error: the VFO frequency 100000 + 9000 = 109000 is not below "
                    "the clock 100000\n"},
        FailureCase{"NegativeVfo",
                    "a negative VFO frequency",
                    "clock=100000\noffset=9000\n-\n1000\n",
                    ExpectedReport("ERangeError", "Range check error."),
                    OneLineOfABand(4) +
                        "bands.txt:4: error: the VFO frequency 1000 - 9000 = -8000 is below 0 "
                        "(the clock is 100000); with the offset added (a \"+\" line before it) "
                        "it would be 1000 + 9000 = 10000\n"},
        FailureCase{"OverflowThroughDouble",
                    "overflow through the min table's double",
                    "clock=1e-300\noffset=0\n1e300\n",
                    ExpectedReport("EOverflow", "Floating point overflow."),
                    OneLineOfABand(3) +
                        "bands.txt:3: error: the VFO frequency 1e300 - 0 = 1e+300 is not below the "
                        "clock 1e-300 (clock, offset and frequencies share one unit)\n"},
        FailureCase{"TwentyFifthFrequency",
                    "a 25th frequency",
                    PlanWith(Repeated("1000\n", 25)),
                    ExpectedReport("ERangeError", "Range check error."),
                    "bands.txt:28: error: a 25th frequency line: a plan holds 24, 8 bands of 3\n"},
        FailureCase{"EmptyPlan",
                    "an empty plan",
                    "",
                    ExpectedReport("EZeroDivide", "Floating point division by zero."),
                    "bands.txt: error: the plan is empty: it needs a clock line, an offset line "
                    "and 24 frequency lines, so no tuning word can be computed\n"},
        FailureCase{"Utf16Plan",
                    "a plan saved as UTF-16",
                    std::string("\xFF\xFE"
                                "c\0=\0"
                                "1\0\r\0\n\0"
                                "o\0=\0"
                                "0\0\r\0\n\0",
                                20),
                    ExpectedReport("EZeroDivide", "Floating point division by zero."),
                    "bands.txt: error: the file is UTF-16 text, which is not read: save it as "
                    "plain text (ANSI or UTF-8)\n"},
        FailureCase{"NumberBeyondDouble",
                    "a number beyond a double",
                    PlanWith("1e400\n"),
                    ExpectedReport("EOverflow", "Floating point overflow."),
                    "bands.txt:4: error: '1e400' or the VFO frequency made with it is too "
                    "large: the largest number is about 1.8e308\n"}),
    [](const testing::TestParamInfo<FailureCase>& failure) { return failure.param.name; });

// Vim's quickfix list, with the errorformat Vim comes with, takes each diagnostic about a
// line of the plan to that line of bands.txt, and nothing else to a line of any file.
TEST(EndToEndTest, VimsQuickfixListGoesToTheLinesTheDiagnosticsName) {
  // The shell's exit status tells whether vim is found; without it the test is skipped, not
  // failed.
  if (std::system("command -v vim >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "needs the editor vim (package vim)";
  ScratchFolder folder;
  folder.Write("bands.txt",
               "clock=125000 kHz\noffset=9000 kHz\n160m low=1810\n160m mid=19,05\n"
               "low 160m=2000\n40m=7200\n40m=7100\n");
  const RunResult run = RunProgram(folder.path());
  ASSERT_EQ(run.exit_status, 1);
  std::vector<std::string> expected;  // "bands.txt:N" of each diagnostic about a line
  // Anchored at the start and asking for a number, so a diagnostic about the whole file
  // ("bands.txt: error: ...") is not collected. The group leaves out the colon after the number,
  // which gives the same "file:line" form that Vim is made to write below.
  static const std::regex kAtLine("^(bands\\.txt:[0-9]+): ");
  std::istringstream err(run.err);
  for (std::string line; std::getline(err, line);) {
    std::smatch at;
    if (std::regex_search(line, at, kAtLine)) expected.push_back(at[1]);
  }
  // Without this floor, a run that named no lines would let two empty lists compare equal.
  ASSERT_GE(expected.size(), 4u) << run.err;
  folder.Write("errors.txt", run.err);
  // Vim runs without a screen, and "-u NONE -i NONE" keep the user's own settings out, so the
  // errorformat is the built-in one. It loads errors.txt as a quickfix list, keeps the entries it
  // could tie to a place, and writes each as "name:line" to quickfix.txt. The "cd" comes first
  // because both file names are relative.
  const std::string vim =
      "cd '" + folder.path() +
      "' && vim -es -N -u NONE -i NONE -c 'cfile errors.txt' -c 'call writefile(map(filter("
      "getqflist(), \"v:val.valid\"), \"bufname(v:val.bufnr) . \\\":\\\" . v:val.lnum\"), "
      "\"quickfix.txt\")' -c 'qa!' </dev/null >/dev/null 2>&1";
  ASSERT_EQ(std::system(vim.c_str()), 0);
  std::vector<std::string> listed;
  std::istringstream quickfix(folder.Read("quickfix.txt"));
  for (std::string entry; std::getline(quickfix, entry);) listed.push_back(entry);
  // Order and repeats count: a diagnostic Vim missed, and an extra entry it made from other text,
  // both fail.
  EXPECT_EQ(listed, expected) << run.err;
}

TEST(EndToEndTest, AMissingPlanCreatesNothing) {
  ScratchFolder folder;
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(MaskedReport(run.out), ExpectedReport("EInOutError", "File not found."));
  EXPECT_EQ(run.err, "bands.txt: error: No such file or directory\n");
  // Not even an empty table may appear when there is no plan to read.
  EXPECT_TRUE(folder.Names().empty());
}

// A plan under a name that only looks right, or one folder up: the report and the exit
// status stay as for any missing plan; standard error names the file found and what to do.
TEST(EndToEndTest, AMissingPlanNamesTheNameNearlyItsOwn) {
  const struct {
    std::string name;  // of the plan as saved, from the scratch folder; the run is in "run"
    std::string told;
  } cases[] = {
      {"run/Bands.txt", "there is 'Bands.txt' here, a name that differs only in case: rename it "
                        "bands.txt"},
      {"run/bands.txt.txt", "there is 'bands.txt.txt' here, a name with a second extension, "
                            "which Windows hides: rename it bands.txt"},
      {"run/bands.txt ", "there is 'bands.txt ' here, a name that ends in a blank or a point: "
                         "rename it bands.txt"},
      {"run/bands.text", "there is 'bands.text' here, a name with another extension: rename it "
                         "bands.txt"},
      {"bands.txt", "there is a bands.txt one folder up: run vfotables in the folder that holds "
                    "it"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    // The program runs one level below the scratch folder, so that the last case can put the plan
    // in the folder above it.
    std::filesystem::create_directory(folder.PathOf("run"));
    // A full plan of 24 frequencies that would succeed if it were read, so exit status 1 shows
    // that the run did not take the file it found.
    folder.Write(c.name, PlanWith(Repeated("1000\n", 24)));
    const RunResult run = RunProgram(folder.PathOf("run"));
    EXPECT_EQ(run.exit_status, 1) << c.name;
    EXPECT_EQ(MaskedReport(run.out), ExpectedReport("EInOutError", "File not found.")) << c.name;
    EXPECT_EQ(run.err, "bands.txt: error: No such file or directory; " + c.told + "\n");
    // The program only advises a rename: the file must still be there under its old name, with its
    // bytes unchanged.
    EXPECT_EQ(folder.Read(c.name), PlanWith(Repeated("1000\n", 24))) << c.name;
  }
}

TEST(EndToEndTest, AFailedTableNamesTheFileAndTheSystemsWords) {
  ScratchFolder folder;
  // All 24 frequencies are given and equal, so no band is short or out of order and the failed
  // table is the only thing to report.
  folder.Write("bands.txt", PlanWith(Repeated("1000\n", 24)));
  // A directory under the table's name makes the write fail for root too, which a file without
  // write permission would not.
  std::filesystem::create_directory(folder.PathOf("mid.inc"));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(MaskedReport(run.out), ExpectedReport("EInOutError", "File access denied."));
  EXPECT_EQ(run.err, "mid.inc: error: Is a directory\n");
}

TEST(EndToEndTest, TheReportNamesTheProgramAndAStableAddress) {
  // POSIX cannot tell a program its own file's name: there the tool names itself.
  const std::string shown = VFO_LINUX_FEATURES ? "vfo-renamed" : "vfotables";
  ScratchFolder folder;
  // A copy under another name shows where the module name in the report comes from: a name fixed
  // in the program would still read "vfotables".
  const std::string renamed = folder.PathOf("vfo-renamed");
  std::filesystem::copy_file(VFOTABLES_PATH, renamed);
  RunOptions options;
  options.program = renamed;
  // No plan exists yet, so both runs fail in the same way and their outputs can be compared byte
  // for byte.
  const RunResult first = RunProgram(folder.path(), options);
  const RunResult second = RunProgram(folder.path(), options);
  // Checks the raw report: eight upper-case hex digits for the address, a bare line feed after the
  // first line, and a carriage return with line feed after the second.
  EXPECT_TRUE(std::regex_match(first.out, std::regex("Exception EInOutError in module " + shown +
                                                     " at [0-9A-F]{8}\\.\nFile not found\\.\r\n")))
      << first.out;
  EXPECT_EQ(first.out, second.out) << "the address does not move between runs";
  EXPECT_EQ(first.err, "bands.txt: error: No such file or directory\n")
      << "a diagnostic about a file starts with the file, as editors read it";
  // With a plan in place the run gets past the missing file and fails at a later point.
  folder.Write("bands.txt", "clock=0\n");
  EXPECT_NE(RunProgram(folder.path(), options).out.substr(0, 60), first.out.substr(0, 60))
      << "another detection site, another address";
}

TEST(EndToEndTest, ReplacesTablesThroughLinksAndKeepsTheirPermissions) {
  ScratchFolder folder;
  folder.Write("bands.txt", PlanWith("1000\n"));
  std::filesystem::create_directory(folder.PathOf("firmware"));
  folder.Write("firmware/min.inc", "old");
  // 0640 differs from the 0644 a new file usually gets, so permissions that were not carried over
  // would show.
  std::filesystem::permissions(folder.PathOf("firmware/min.inc"), std::filesystem::perms(0640));
  // The link's target is relative and is resolved from the folder that holds the link.
  std::filesystem::create_symlink("firmware/min.inc", folder.PathOf("min.inc"));
  ASSERT_EQ(RunProgram(folder.path()).exit_status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.PathOf("min.inc")));
  // Read through the real path: the new table must have landed in the link's target, where "old"
  // was 3 bytes long.
  EXPECT_EQ(folder.Read("firmware/min.inc").size(), 1147u);
  EXPECT_EQ(std::filesystem::status(folder.PathOf("firmware/min.inc")).permissions(),
            std::filesystem::perms(0640));
  // Five entries: the plan, the firmware folder, the link and the other two tables.
  EXPECT_EQ(folder.Names().size(), 5u);
  EXPECT_EQ(std::filesystem::directory_iterator(folder.PathOf("firmware"))->path().filename(),
            "min.inc");
}

TEST(EndToEndTest, AReplacedTableKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root: only root can give a file to another user";
  ScratchFolder folder;
  folder.Write("bands.txt", PlanWith("1000\n"));
  folder.Write("min.inc", "old");
  // The old table now belongs to another user than the one running the program; a new file made by
  // root would belong to root, so a lost owner shows below.
  ASSERT_EQ(chown(folder.PathOf("min.inc").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(RunProgram(folder.path()).exit_status, 0);
  // The word "struct" is needed, because stat is also the name of the function called next.
  struct stat status;
  ASSERT_EQ(stat(folder.PathOf("min.inc").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, kNobody);
  EXPECT_EQ(status.st_gid, kNobody);
}

}  // namespace
