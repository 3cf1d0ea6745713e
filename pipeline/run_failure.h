#pragma once
// What a failure that reached the run without FatalError ends it with: an
// exception of the standard library (or any other) becomes the RunEnded of
// the one failure path, so that it is reported, the open files are closed
// after it and the old files stay.

#include "base/fatal_error.h"

namespace varlok {

// The failure of the exception being handled; call it only inside a catch.
// Memory or another resource of the process running out (an allocation, a
// size beyond what can be had, a thread that cannot be had) is "Out of
// memory" at the run's memory site; file descriptors running out are "Too
// many files"; anything else is "Internal error".
RunEnded FailureOfCurrentException();

}  // namespace varlok
