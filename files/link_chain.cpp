#include "files/link_chain.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace varlok {
namespace {

// As many links as the system follows in one path before it gives ELOOP.
constexpr int kMostLinks = 40;

}  // namespace

std::optional<std::string> EndOfLinkChain(const std::string& path) {
  std::string at = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    struct stat status;
    if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return at;
    if (links == kMostLinks) break;
    char target[PATH_MAX];
    const ssize_t size = ::readlink(at.c_str(), target, sizeof target);
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof target) return std::nullopt;
    const std::string next(target, static_cast<std::size_t>(size));
    if (next[0] == '/') {
      at = next;
    } else {
      at.erase(at.find_last_of('/') + 1);  // npos + 1 erases all: the link stands in "."
      at += next;
    }
  }
  return std::nullopt;
}

}  // namespace varlok
