#pragma once
// Waiting a while, whatever signals come meanwhile.

namespace varlok {

void PauseMilliseconds(int milliseconds);

}  // namespace varlok
