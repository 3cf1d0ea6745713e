#pragma once
// The run the options describe: no dialogue and no screen, the summary line on
// standard output and any failure on standard error.

#include <string>
#include <vector>

#include "pipeline/run_request.h"

namespace varlok {

// The status of a run that failed (a file error, out of memory).
inline constexpr int kExitRunFailed = 1;

// Writes the requested files; gives 0, or kExitRunFailed after a failure (the
// new file removed, an old file of that name kept).
int RunWithOptions(const RunRequest& request);

// The process's run with arguments: help, version, a refusal (status 2) or
// the run.
int RunCommandLine(const std::vector<std::string>& arguments);

}  // namespace varlok
