/*
 * Sleeps again for the time nanosleep leaves in rest, so a signal does not restart the full wait.
 */
#include "platform/pause.h"

#include <cerrno>
#include <ctime>

namespace varlok {

void PauseMilliseconds(int milliseconds) {
  timespec rest{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

}  // namespace varlok
