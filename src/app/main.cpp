// vfotables: reads the band plan bands.txt and writes the tuning-word tables min.inc,
// mid.inc and max.inc. On failure, a two-line report on standard output and exit 1. What
// looks mistaken in the plan, and where a failure happened, goes to standard error.
#include <memory>
#include <string>
#include <vector>

#include "app/arguments.h"
#include "app/run.h"
#include "app/write_tables.h"
#include "core/messages.h"
#include "core/report.h"
#include "platform/console.h"
#include "platform/folder_names.h"
#include "platform/input_file.h"
#include "platform/program_image.h"
#include "platform/startup.h"
#include "review/file_near_miss.h"

namespace {

// The run on bands.txt, its tables written to the disk; `replaced` names the tables it
// replaced, all three or, after a failure while they were replaced, those it got to.
int MakeTables(std::vector<std::string>& replaced) {
  const RunOutcome outcome =
      Run([] { return std::make_unique<InputFile>("bands.txt"); },
          [&](const TableTexts& texts) { WriteTableFiles(texts, replaced); },
          [] {
            const auto near = [](const std::string& name) {
              return MayBeNearMiss("bands.txt", name);
            };
            const FolderNamesFound here = FolderNames(".", near);
            return NearbyNames{here.names, FolderNames("..", near).names, here.whole};
          });
  if (!outcome.diagnostics.empty()) {
    WriteStandardError(outcome.diagnostics.Text(ProgramFileName()));
  }
  if (outcome.report.empty()) return 0;
  // Two writes whose results are not looked at: a closed or broken standard output must not
  // change the exit status.
  WriteStandardOutput(outcome.report);
  WriteStandardOutput(kReportEnd);
  return 1;
}

// A window opened for this run alone closes as it ends: say how it went, and keep it open.
void SayHowItWent(int status, const std::vector<std::string>& replaced) {
  if (status == 0) {
    WriteStandardError("vfotables: " + Worded<Message::kTablesMade>() + "\n");
  } else if (replaced.empty()) {
    WriteStandardError("vfotables: " + Worded<Message::kNoTableChanged>() + "\n");
  } else {
    std::string names;
    for (const std::string& name : replaced) names += (names.empty() ? "" : ", ") + name;
    WriteStandardError("vfotables: " + Worded<Message::kOnlySomeReplaced>(names) + "\n");
  }
  WriteStandardError(Worded<Message::kPressEnter>() + "\n");
  WaitForEnter();
}

}  // namespace

int main(int argc, char* argv[]) {
  OpenStandardStreams();
  EndCleanlyOnSignals();
  // A refusal, not a failure of the job: no report, and the status of a run used wrongly.
  if (StartedWithOthersRights()) {
    WriteStandardError(ProgramFileName() + ": " + Worded<Message::kOthersRights>() + "\n");
    return 2;
  }
  const Arguments arguments = ReadArguments(argc, argv);
  if (arguments.request != Request::kRun) return Answer(arguments);
  std::vector<std::string> replaced;
  const int status = MakeTables(replaced);
  if (HasOwnConsole()) SayHowItWent(status, replaced);
  return status;
}
