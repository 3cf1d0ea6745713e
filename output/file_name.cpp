#include "output/file_name.h"

#include <string_view>

#include "base/fatal_error.h"
#include "base/fatal_sites.h"
#include "platform/file_status.h"

namespace varlok {
namespace {

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsRefused(unsigned char c) {
  return c < 32 || std::string_view("+,:;<=>[]|\"").find(static_cast<char>(c)) != std::string_view::npos;
}

// "." and ".." name directories; any other part holds at most one ".".
bool HasSecondDot(std::string_view part) {
  if (part == "." || part == "..") return false;
  const auto first = part.find('.');
  return first != std::string_view::npos && part.find('.', first + 1) != std::string_view::npos;
}

}  // namespace

std::string CheckedFilePath(const std::string& name) {
  if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') {
    FatalError(ErrorNumber::DeviceUnavailable, OutputSite::NameDrive);
  }
  const bool relative = name.empty() || (name[0] != '/' && name[0] != '\\');
  // A current directory that was removed while the run went on (or that cannot
  // be looked at) can hold no new file: the device is gone, not just a path.
  if (relative && CurrentDirectoryIsGone()) {
    FatalError(ErrorNumber::DeviceUnavailable, OutputSite::CurrentDirectory);
  }
  std::string path = name;
  for (char& c : path) {
    if (IsRefused(static_cast<unsigned char>(c)))
      FatalError(ErrorNumber::BadFileName, OutputSite::NameCharacter);
    if (c == '\\') c = '/';
  }
  std::string_view rest = path;
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    if (HasSecondDot(rest.substr(0, slash))) FatalError(ErrorNumber::BadFileName, OutputSite::NameDot);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return path;
}

std::string_view NamePart(std::string_view name) {
  const auto separator = name.find_last_of("/\\");
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace varlok
