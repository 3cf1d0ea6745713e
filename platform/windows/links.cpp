#include "platform/links.h"

namespace varlok {

// A symbolic link (a reparse point) is not followed here: StatusOfPath
// reports it, and a link whose end is not known is written through in place.
std::optional<std::string> ReadLink(const std::string&) { return std::nullopt; }

// The system gives up after 63 reparse points.
int MostLinksFollowed() { return 63; }

}  // namespace varlok
