/*
 * Blocks the calling thread in Sleep; -1 would become INFINITE.
 */
#include "platform/pause.h"

#include <windows.h>

namespace varlok {

void PauseMilliseconds(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace varlok
