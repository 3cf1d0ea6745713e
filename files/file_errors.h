#pragma once
// What the system's error codes mean for the output file, as the run reports them.

#include <cstdint>

namespace varlok {

// errno of a failed open() or creat() of the output file.
uint16_t OpenErrorNumber(int errorCode);

// errno of a failed write() or close() of the output file.
uint16_t WriteErrorNumber(int errorCode);

}  // namespace varlok
