#pragma once
// The one way a run that met a failure ends, whoever asked for the run: the
// failure reported, every open file closed after it (an unfinished new file
// removed, so an old file of its name stays), each failure met while closing
// reported too, then the status the reporter gives.

#include "base/fatal_error.h"

namespace varlok {

// How a failure is shown: the dialogue's console report, or one line on
// standard error for a run with options.
class FailureReporter {
 public:
  virtual ~FailureReporter() = default;
  // The run's failure first, then any met while closing the open files.
  virtual void ReportFailure(const RunEnded& ended) = 0;
  // After the clean-up: the exit status for a run that ended with `ended`
  // (and, when closingFailed, with a failure while closing as well).
  virtual int FinishFailedRun(const RunEnded& ended, bool closingFailed) = 0;
};

int EndFailedRun(const RunEnded& ended, FailureReporter& reporter);

}  // namespace varlok
