#include "console/terminal.h"

#include <cstdlib>

#include "base/unfinished_file.h"
#include "platform/signals.h"

namespace varlok {

void InstallTerminalGuards() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(RestoreTerminal);
  CleanUpOnEndingSignals([] {
    RestoreTerminal();
    RemoveUnfinishedFile();  // the old file stays as it was
  });
  KeepRawModeThroughStops();
}

}  // namespace varlok
