#include "platform/console_window.h"

#include <windows.h>

namespace varlok {

bool ConsoleClosesWithThisRun() {
  // The count comes back whole however small the list: two places tell one
  // process from more.
  DWORD processes[2];
  return ConsoleClosesWithRun(GetConsoleProcessList(processes, 2));
}

}  // namespace varlok
