#pragma once
// The system's error for a Windows error code (GetLastError).

#include <cstdint>

#include "platform/system_error.h"

namespace varlok {

// 0 and the codes not named among the errors are SystemError::Other.
SystemError WindowsError(uint32_t code);

}  // namespace varlok
