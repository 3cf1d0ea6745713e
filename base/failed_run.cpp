#include "base/failed_run.h"

#include "base/open_files.h"
#include "base/unfinished_file.h"

namespace varlok {

int EndFailedRun(const RunEnded& ended, FailureReporter& reporter) {
  reporter.ReportFailure(ended);
  // Closing can fail too (the last block of a file written in place, on a
  // full disk): that failure is reported, and closing goes on with the files
  // still open.
  bool closingFailed = false;
  for (;;) {
    try {
      CloseOpenFilesAfterFailure();
      break;
    } catch (const RunEnded& closing) {
      reporter.ReportFailure(closing);
      closingFailed = true;
    }
  }
  // Also a new file that no open file holds any more (memory ran out while it
  // was being opened).
  RemoveUnfinishedFile();
  return reporter.FinishFailedRun(ended, closingFailed);
}

}  // namespace varlok
