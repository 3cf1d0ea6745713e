#pragma once
// Symbolic links.

#include <optional>
#include <string>

namespace varlok {

// What the symbolic link at path holds; nothing when it cannot be read, holds
// nothing, or holds more than a path the system takes.
std::optional<std::string> ReadLink(const std::string& path);

// As many links as the system follows in one path before it gives up.
int MostLinksFollowed();

}  // namespace varlok
