#pragma once
// What the system's errors mean for the output file, as the run reports them.

#include <cstdint>

#include "platform/system_error.h"

namespace varlok {

// The error of a failed open or create of the output file.
uint16_t OpenErrorNumber(SystemError error);

// The error of a failed write or close of the output file, or of its rename
// into place.
uint16_t WriteErrorNumber(SystemError error);

}  // namespace varlok
