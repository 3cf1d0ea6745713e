/*
 * Reads a link's target through a fixed buffer and gives the limit on links followed.
 */
#include "platform/links.h"

#include <unistd.h>

#include <climits>

namespace varlok {

std::optional<std::string> ReadLink(const std::string& path) {
  char target[PATH_MAX];
  const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
  // readlink cuts a long target silently and adds no terminating zero, so a full buffer counts as
  // too long.
  if (size <= 0 || static_cast<std::size_t>(size) >= sizeof target) return std::nullopt;
  return std::string(target, static_cast<std::size_t>(size));
}

// ELOOP comes after 40 (the kernel's MAXSYMLINKS).
int MostLinksFollowed() { return 40; }

}  // namespace varlok
