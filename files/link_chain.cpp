/*
 * Resolves symbolic links one step at a time, checking the status of each path before reading its
 * link.
 */
#include "files/link_chain.h"

#include "platform/file_status.h"
#include "platform/links.h"

namespace varlok {

std::optional<std::string> EndOfLinkChain(const std::string& path) {
  const int mostLinks = MostLinksFollowed();
  std::string at = path;
  for (int links = 0; links <= mostLinks; ++links) {
    const FileStatus status = StatusOfPath(at);
    if (!status.known() || status.kind != EntryKind::SymbolicLink) return at;
    // With a limit of 2, two links are read and a third status check decides; a link still there
    // gives nothing.
    if (links == mostLinks) break;
    const std::optional<std::string> next = ReadLink(at);
    if (!next) return std::nullopt;
    if ((*next)[0] == '/') {
      at = *next;
    } else {
      at.erase(at.find_last_of('/') + 1);  // npos + 1 erases all: the link stands in "."
      at += *next;
    }
  }
  return std::nullopt;
}

}  // namespace varlok
