#pragma once
// Asking one question: the prompt, one edited line, the field rule.
//
// A malformed line (a comma outside quotes, text after a closing quote) gets
// a line end, "Redo from start", a line end, and the prompt again, without
// limit.

#include <string>
#include <string_view>

#include "console/console.h"

namespace varlok {

// Shows the prompt as it stands and gives the reply text of the first line
// that holds exactly one field. May end the run instead (break key, end of
// redirected input).
std::string ReadReply(Console& console, std::string_view prompt);

}  // namespace varlok
