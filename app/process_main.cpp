#include "app/process_main.h"

#include <cstdio>
#include <string_view>

#include "app/option_run.h"
#include "app/run_sequence.h"
#include "app/window_hold.h"
#include "base/unfinished_file.h"
#include "console/fatal_report.h"
#include "pipeline/run_failure.h"
#include "platform/process_start.h"
#include "platform/terminal_mode.h"

namespace varlok {
namespace {

// Written without taking memory, and without the console: running out of
// memory may be the failure, and the console may not have been made.
int EndUncaughtFailure(bool dialogue) {
  const RunEnded ended = FailureOfCurrentException();
  RemoveUnfinishedFile();  // the old file stays as it was
  RestoreTerminal();
  if (dialogue) {
    const ReportRow row = LayOutReportRow(ended);
    std::fprintf(stdout, "\r\n%.*s\r\n", row.size, row.text);
    std::fflush(stdout);
    return kExitFatalError;
  }
  const std::string_view message = ErrorMessage(ended.number());
  std::fprintf(stderr, "varlok: %.*s\n", static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
  return kExitRunFailed;
}

}  // namespace

int ProcessMain(int argc, char** argv) {
  const bool dialogue = argc <= 1;
  try {
    SetStandardStreamsBinary();
    if (dialogue) return RunVarlok();
    return HoldWindowOpen(RunCommandLine(ProgramArguments(argc, argv)));
  } catch (...) {
    return EndUncaughtFailure(dialogue);
  }
}

}  // namespace varlok
