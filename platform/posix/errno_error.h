#pragma once
// The system's error for an errno value.

#include "platform/system_error.h"

namespace varlok {

// 0 and the codes not named among the errors are SystemError::Other.
SystemError ErrnoError(int code);

}  // namespace varlok
