/*
 * On POSIX the answer is a constant false; no terminal is queried.
 */
#include "platform/console_window.h"

namespace varlok {

bool ConsoleClosesWithThisRun() { return false; }

}  // namespace varlok
