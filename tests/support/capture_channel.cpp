/*
 * Splits the captured text into lines, leaving an unfinished last one unmarked.
 */
#include "support/capture_channel.h"

#include "support/file_text.h"

namespace varlok::test {

std::vector<std::string> CaptureChannel::Lines() const { return CrlfLines(text_, ""); }

}  // namespace varlok::test
