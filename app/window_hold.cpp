/*
 * Can pause a finished run before exit.
 */
#include "app/window_hold.h"

#include "console/console.h"
#include "platform/console_window.h"

namespace varlok {

// A Console is constructed only when pausing.
int HoldWindowOpen(int status) {
  if (ConsoleClosesWithThisRun()) Console().EndPause();
  return status;
}

}  // namespace varlok
