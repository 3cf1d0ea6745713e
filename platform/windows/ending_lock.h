#pragma once
// Held while the new output file is created and noted, and by the break
// handler (which runs on a thread of its own) for good: the handler never
// comes between the two, so it never leaves the new file behind, and never
// removes a file of that name that was not this run's.

namespace varlok {

void HoldEnding();
void ReleaseEnding();

}  // namespace varlok
