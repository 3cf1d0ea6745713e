#pragma once
// Where a chain of symbolic links at the last part of a path leads.

#include <optional>
#include <string>

namespace varlok {

// The path of the file the chain ends at: each link read in turn, a relative
// one from the directory the link stands in ("d/l" -> "x" is "d/x"). A path
// that is no link (or names nothing yet) is its own end; so is a dangling
// link's target. Nothing for a chain that loops or is longer than the system
// follows, or a link that cannot be read.
//
//   "VIMO.INC" -> "VIMO.INC"; "VIMO.INC" -> "scenes/dome.inc" gives "scenes/dome.inc"
std::optional<std::string> EndOfLinkChain(const std::string& path);

}  // namespace varlok
