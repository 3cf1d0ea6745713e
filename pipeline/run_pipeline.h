#pragma once
// The one way a run is carried out: the shape's storage had first, then the
// request (asked for, or given), the shape, the lattice into the writers the
// request names, each file replaced only once it is complete, the summary;
// any failure ends the run through the reporter.

#include <functional>

#include "pipeline/run_reporter.h"
#include "pipeline/run_request.h"

namespace varlok {

// Gives the request: the dialogue asks for it; the options hold it already.
using RequestSource = std::function<RunRequest()>;

// Carries out the request that source gives, and gives the exit status.
int RunPipeline(const RequestSource& source, RunReporter& reporter);

}  // namespace varlok
