// The built program on Windows, in scratch folders: the report passed on byte for byte, the
// program's own name, and what the file system there does differently (sharing, read-only
// files, hard links, symbolic links, attributes).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_program.h"
#include "golden_cases.h"
#include "report_text.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char kPlan[] = "clock=100000 kHz\r\noffset=9000 kHz\r\n+\r\n3500\r\n3650\r\n3800\r\n";
const std::vector<std::string> kTables = {"max.inc", "mid.inc", "min.inc"};

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The report of a file the system refused; the module is the exe's own name, extension
// included.
std::string Report(const std::string& message) {
  return ExpectedReport("EInOutError", message, "vfotables.exe");
}

TEST(WindowsTest, WritesTheReviewedTablesAndNothingElse) {
  ScratchFolder folder;
  folder.Write("bands.txt", GoldenFile("example", "bands.txt"));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  for (const std::string& table : kTables) {
    EXPECT_EQ(folder.Read(table), GoldenFile("example", table)) << table;
  }
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"bands.txt", "max.inc", "mid.inc", "min.inc"}))
      << "no temporary file stays behind";
}

TEST(WindowsTest, TheReportIsPassedOnUntranslatedWithAStableAddress) {
  ScratchFolder folder;
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(MaskedReport(run.out), Report("File not found.")) << "LF, then CR LF, as written";
  EXPECT_TRUE(folder.Names().empty());
  EXPECT_EQ(RunProgram(folder.path()).out, run.out) << "wherever Windows loads the program";
}

// Another program's open file, closed when the test ends.
class Held {
 public:
  Held(const std::string& path, DWORD access, DWORD sharing)
      : handle_(CreateFileW(Wide(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path);
  }
  ~Held() { CloseHandle(handle_); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  HANDLE handle_;
};

struct FailureCase {
  const char* name;
  // Prepares the folder, which holds the plan and an old version of each table; what it
  // returns stays open during the run.
  std::function<std::unique_ptr<Held>(const ScratchFolder&)> arrange;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailedRunTest : public testing::TestWithParam<FailureCase> {};

// Every check is made, and every new file written, before the first table is replaced: a
// failure at any table leaves all three as they were.
TEST_P(FailedRunTest, ReportsAndLeavesEveryTableAsItWas) {
  const FailureCase& c = GetParam();
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  for (const std::string& table : kTables) folder.Write(table, "old " + table);
  const std::unique_ptr<Held> held = c.arrange(folder);
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(MaskedReport(run.out), Report(c.message));
  for (const std::string& table : kTables) {
    if (fs::is_directory(folder.PathOf(table))) continue;
    EXPECT_EQ(folder.Read(table), "old " + table);
    SetFileAttributesW(Wide(folder.PathOf(table)).c_str(), FILE_ATTRIBUTE_NORMAL);  // removable
  }
  EXPECT_EQ(folder.Names().size(), 4u) << "no temporary file stays behind: " << testing::PrintToString(folder.Names());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedRunTest,
    testing::Values(FailureCase{"PlanOpenForWriting",
                                [](const ScratchFolder& folder) {
                                  return std::make_unique<Held>(folder.PathOf("bands.txt"),
                                                                GENERIC_WRITE,
                                                                FILE_SHARE_READ | FILE_SHARE_WRITE);
                                },
                                "I/O error 32."},
                    FailureCase{"TableHeldByAReader",
                                [](const ScratchFolder& folder) {
                                  return std::make_unique<Held>(folder.PathOf("mid.inc"),
                                                                GENERIC_READ, FILE_SHARE_READ);
                                },
                                "I/O error 32."},
                    // Writable, so the table is not written in place, but not removable: the
                    // replacement itself fails, and says why.
                    FailureCase{"TableHeldAgainstRemoval",
                                [](const ScratchFolder& folder) {
                                  return std::make_unique<Held>(folder.PathOf("mid.inc"),
                                                                GENERIC_READ,
                                                                FILE_SHARE_READ | FILE_SHARE_WRITE);
                                },
                                "I/O error 32."},
                    FailureCase{"ReadOnlyTable",
                                [](const ScratchFolder& folder) {
                                  SetFileAttributesW(Wide(folder.PathOf("mid.inc")).c_str(),
                                                     FILE_ATTRIBUTE_READONLY);
                                  return std::unique_ptr<Held>();
                                },
                                "File access denied."},
                    FailureCase{"FolderWhereATableBelongs",
                                [](const ScratchFolder& folder) {
                                  fs::remove(folder.PathOf("mid.inc"));
                                  fs::create_directory(folder.PathOf("mid.inc"));
                                  return std::unique_ptr<Held>();
                                },
                                "File access denied."},
                    FailureCase{"PlanIsAFolder",
                                [](const ScratchFolder& folder) {
                                  fs::remove(folder.PathOf("bands.txt"));
                                  fs::create_directory(folder.PathOf("bands.txt"));
                                  return std::unique_ptr<Held>();
                                },
                                "File access denied."}),
    [](const testing::TestParamInfo<FailureCase>& failure) { return failure.param.name; });

// Two tables that are one file would both end up holding the last table: refused before
// anything is written.
TEST(WindowsTest, OneFileBehindTwoTablesIsRefused) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  folder.Write("max.inc", "old");
  ASSERT_TRUE(CreateHardLinkW(Wide(folder.PathOf("mid.inc")).c_str(),
                              Wide(folder.PathOf("min.inc")).c_str(), nullptr));
  const RunResult run = RunProgram(folder.path());
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(MaskedReport(run.out), Report("I/O error 87."));
  EXPECT_NE(run.err.find("mid.inc: error: the same file as min.inc"), std::string::npos) << run.err;
  for (const std::string& table : kTables) EXPECT_EQ(folder.Read(table), "old") << table;
}

// A second name of the same file would be cut off by a rename: both names keep one file.
TEST(WindowsTest, AHardLinkedTableIsWrittenInPlace) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  ASSERT_TRUE(CreateHardLinkW(Wide(folder.PathOf("firmware.inc")).c_str(),
                              Wide(folder.PathOf("min.inc")).c_str(), nullptr));
  ASSERT_EQ(RunProgram(folder.path()).exit_status, 0);
  EXPECT_EQ(folder.Read("min.inc").size(), 1147u);
  EXPECT_EQ(folder.Read("firmware.inc"), folder.Read("min.inc"));
}

// Under wine, starts a Unix program in folder with command_line (its path as wine sees it,
// Z: being the Unix root); wine can tell neither when it ends nor how. False where there is
// no such program (Windows).
bool StartUnixProgram(const std::string& folder, std::wstring command_line) {
  const std::wstring program = command_line.substr(0, command_line.find(L' '));
  if (GetFileAttributesW(program.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Detached: started in the test's console, it would leave a run that follows believing it
  // has a console window of its own, waiting for Enter.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                      DETACHED_PROCESS, nullptr, Wide(folder).c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

// A symbolic link to an existing file, whichever kind this system lets the test make:
// Windows's own, or under wine, where CreateSymbolicLinkW reports success but makes nothing,
// a Unix one, which wine shows as the plain file it leads to. False where neither can be made.
bool MakeLink(const ScratchFolder& folder, const std::string& name, const std::string& target) {
  std::wstring windows_target = Wide(target);
  std::replace(windows_target.begin(), windows_target.end(), L'/', L'\\');
  CreateSymbolicLinkW(Wide(folder.PathOf(name)).c_str(), windows_target.c_str(),
                      SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  if (fs::is_symlink(folder.PathOf(name))) return true;
  if (!StartUnixProgram(folder.path(), L"Z:\\bin\\ln -s " + Wide(target) + L" " + Wide(name))) {
    return false;
  }
  for (int waited = 0; waited < 100 && !fs::exists(folder.PathOf(name)); ++waited) Sleep(100);
  return fs::exists(folder.PathOf(name));
}

// Written through, as Linux does: the file the link names is written, or made where it is
// missing, and the link stays a link. Under wine a Unix link looks like a plain file, but must
// not be replaced by one, and what it leads to must not be lost.
class SymbolicLinkTest : public testing::TestWithParam<bool> {};

TEST_P(SymbolicLinkTest, TheLinkStaysAndItsTargetIsWritten) {
  const bool target_exists = GetParam();
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  fs::create_directory(folder.PathOf("firmware"));
  folder.Write("firmware/min.inc", "old");
  if (!MakeLink(folder, "min.inc", "firmware/min.inc")) {
    GTEST_SKIP() << "needs the right to make symbolic links (an administrator, or Developer Mode)";
  }
  // Removed while it still leads somewhere: wine cannot see, nor so remove, a Unix link that
  // leads nowhere, and the folder's removal would never end.
  struct RemovedFirst {
    std::wstring link;
    ~RemovedFirst() { DeleteFileW(link.c_str()); }
  } const removed_first{Wide(folder.PathOf("min.inc"))};
  if (!target_exists) {
    // Wine shows nothing at all for a Unix link that leads nowhere (docs/platforms.md).
    if (!fs::is_symlink(folder.PathOf("min.inc")))
      GTEST_SKIP() << "needs Windows itself: wine shows nothing of a link that leads nowhere";
    fs::remove(folder.PathOf("firmware/min.inc"));
  }
  const RunResult run = RunProgram(folder.path());
  ASSERT_EQ(run.exit_status, 0) << run.out;
  EXPECT_EQ(folder.Read("firmware/min.inc").size(), 1147u);
  folder.Write("firmware/min.inc", "still linked");
  EXPECT_EQ(folder.Read("min.inc"), "still linked") << "the link is a link still";
  EXPECT_EQ(folder.Names(),
            (std::vector<std::string>{"bands.txt", "firmware", "max.inc", "mid.inc", "min.inc"}));
}

INSTANTIATE_TEST_SUITE_P(Links, SymbolicLinkTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& target_exists) {
                           return target_exists.param ? "ToAFile" : "Dangling";
                         });

TEST(WindowsTest, AReplacedTableKeepsItsAttributes) {
  ScratchFolder folder;
  folder.Write("bands.txt", kPlan);
  folder.Write("min.inc", "old");
  const std::wstring table = Wide(folder.PathOf("min.inc"));
  SetFileAttributesW(table.c_str(), FILE_ATTRIBUTE_HIDDEN);
  if (!(GetFileAttributesW(table.c_str()) & FILE_ATTRIBUTE_HIDDEN)) {
    GTEST_SKIP() << "needs a file system that keeps the hidden attribute, as NTFS does";
  }
  ASSERT_EQ(RunProgram(folder.path()).exit_status, 0);
  EXPECT_EQ(folder.Read("min.inc").size(), 1147u);
  EXPECT_TRUE(GetFileAttributesW(table.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// Runs at once in one folder take turns with each table: every run succeeds, and every table
// is one run's whole table, whether the tables are new, replaced, or written in place (a
// hard-linked min.inc); no run's temporary file stays.
TEST(WindowsTest, ConcurrentRunsInOneFolderAllSucceedWithWholeTables) {
  constexpr int kRounds = 24;
  constexpr int kRunsAtOnce = 8;
  for (int round = 0; round < kRounds; ++round) {
    ScratchFolder folder;
    folder.Write("bands.txt", GoldenFile("example", "bands.txt"));
    std::vector<std::string> names = {"bands.txt", "max.inc", "mid.inc", "min.inc"};
    if (round % 3 != 0) {
      for (const std::string& table : kTables) folder.Write(table, "old " + table);
    }
    if (round % 3 == 2) {
      ASSERT_TRUE(CreateHardLinkW(Wide(folder.PathOf("firmware.inc")).c_str(),
                                  Wide(folder.PathOf("min.inc")).c_str(), nullptr));
      names.insert(names.begin() + 1, "firmware.inc");
    }
    std::vector<RunResult> runs(kRunsAtOnce);
    std::vector<std::thread> threads;
    for (RunResult& run : runs) {
      threads.emplace_back([&run, &folder] { run = RunProgram(folder.path()); });
    }
    for (std::thread& thread : threads) thread.join();
    for (const RunResult& run : runs) {
      ASSERT_EQ(run.exit_status, 0) << "round " << round << ": " << run.out << run.err;
      EXPECT_EQ(run.out + run.err, "");
    }
    for (const std::string& table : kTables) {
      ASSERT_EQ(folder.Read(table), GoldenFile("example", table)) << table << ", round " << round;
    }
    ASSERT_EQ(folder.Names(), names) << "round " << round;
  }
}

// Ctrl-C while a table is written in place waits for the write's end, then ends the run, and
// removes an armed temporary file. A real run's write is over too soon for a Ctrl-C to land
// in it reliably, so a probe holds Ctrl-C the same way around a slow write. (The probe would
// end on its own after 10 s with exit 3.)
TEST(WindowsTest, CtrlCWaitsForAHeldWriteThenEndsTheRunWithoutItsTemporaryFile) {
  for (const int delay : {1000000, 2000000, 4000000}) {
    ScratchFolder folder;
    RunOptions options;
    options.program = CONSOLE_EVENTS_PROBE_PATH;
    options.kill_after_microseconds = delay;
    const RunResult run = RunProgram(folder.path(), options);
    if (run.out.empty()) continue;  // Ctrl-C came before the probe got going: once more, later
    EXPECT_NE(run.exit_status, 3) << "Ctrl-C did not end the run";
    EXPECT_EQ(folder.Read("table.inc").size(), 10000u) << "Ctrl-C cut the write off";
    EXPECT_FALSE(folder.Exists("temporary.tmp"));
    return;
  }
  FAIL() << "the probe never began its write";
}

// Enter, typed into the console of process_id: this process joins that console for the
// moment, as a second window would not.
void PressEnter(DWORD process_id) {
  FreeConsole();
  if (!AttachConsole(process_id)) return;
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
  INPUT_RECORD keys[2] = {};
  for (INPUT_RECORD& key : keys) {
    key.EventType = KEY_EVENT;
    key.Event.KeyEvent.wRepeatCount = 1;
    key.Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
    key.Event.KeyEvent.uChar.UnicodeChar = L'\r';
  }
  keys[0].Event.KeyEvent.bKeyDown = TRUE;
  DWORD written = 0;
  WriteConsoleInputW(input, keys, 2, &written);
  CloseHandle(input);
  FreeConsole();
}

// Whether a new console takes typed input here: wine without a display gives it none.
bool NewConsolesTakeInput() {
  FreeConsole();
  if (!AllocConsole()) return false;
  const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
  DWORD mode = 0;
  const bool takes_input = GetConsoleMode(input, &mode) != 0;
  CloseHandle(input);
  FreeConsole();
  return takes_input;
}

// A double-click gives the run a console window of its own, which closes as the run ends:
// there the run waits for Enter once the tables are made. Started from a prompt, a script or
// with its input redirected, as in every other test here, it ends at once.
TEST(WindowsTest, ARunInAWindowOfItsOwnWaitsForEnter) {
  if (!NewConsolesTakeInput())
    GTEST_SKIP()
        << "needs a console window that takes typed input, which this Windows (or wine) does "
           "not give";
  ScratchFolder folder;
  folder.Write("bands.txt", GoldenFile("example", "bands.txt"));
  const std::wstring program = Wide(VFOTABLES_PATH);
  std::wstring command_line = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                             CREATE_NEW_CONSOLE, nullptr, Wide(folder.path()).c_str(), &startup,
                             &process));
  CloseHandle(process.hThread);
  for (int waited = 0; waited < 300 && !folder.Exists("max.inc"); ++waited) Sleep(100);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 2000), WAIT_TIMEOUT) << "it waits for Enter";
  for (int presses = 0; presses < 5; ++presses) {
    PressEnter(process.dwProcessId);
    if (WaitForSingleObject(process.hProcess, 2000) != WAIT_TIMEOUT) break;
  }
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 0), WAIT_OBJECT_0) << "Enter ends it";
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  EXPECT_EQ(status, 0u);
  for (const std::string& table : kTables) {
    EXPECT_EQ(folder.Read(table), GoldenFile("example", table)) << table;
  }
}

}  // namespace
