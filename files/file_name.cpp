#include "files/file_name.h"

#include <algorithm>
#include <string_view>

#include "base/fatal_error.h"
#include "base/name_text.h"
#include "files/file_sites.h"
#include "platform/file_status.h"
#include "platform/files.h"

namespace varlok {
namespace {

constexpr std::size_t kFileNameLength = 8;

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

std::optional<NameFault> FindNameFault(std::string_view name) {
  for (const char c : name) {
    if (IsRefused(static_cast<unsigned char>(c))) return NameFault{NameFault::RefusedCharacter, c};
  }
  std::string_view rest = name;
  while (!rest.empty()) {
    const auto separator = rest.find_first_of("/\\");
    if (HasSecondDot(rest.substr(0, separator))) return NameFault{NameFault::SecondDot, '.'};
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  return std::nullopt;
}

bool StartsWithDriveLetter(std::string_view name) {
  return name.size() >= 2 && IsLetter(static_cast<unsigned char>(name[0])) && name[1] == ':';
}

std::string CheckedFilePath(const std::string& name) {
  // A drive letter, where the system has drives: the rest of the name is
  // checked as any other.
  std::size_t start = 0;
  if (StartsWithDriveLetter(name)) {
    if (!DriveIsThere(name[0])) FatalError(ErrorNumber::DeviceUnavailable, FileSite::NameDrive);
    start = 2;
  }
  const bool relative = name.size() == start || (name[start] != '/' && name[start] != '\\');
  // A current directory that was removed while the run went on (or that cannot
  // be looked at) can hold no new file: the device is gone, not just a path.
  if (relative && CurrentDirectoryIsGone()) {
    FatalError(ErrorNumber::DeviceUnavailable, FileSite::CurrentDirectory);
  }
  if (const std::optional<NameFault> fault = FindNameFault(std::string_view(name).substr(start))) {
    FatalError(ErrorNumber::BadFileName,
               fault->kind == NameFault::RefusedCharacter ? FileSite::NameCharacter : FileSite::NameDot);
  }
  std::string path = name;
  std::replace(path.begin() + static_cast<std::ptrdiff_t>(start), path.end(), '\\', '/');
  return path;
}

std::string OutputFileName(const StructureParams& params, std::string_view extension) {
  std::string name = params.baseName.substr(0, kFileNameLength);
  if (!extension.empty()) {
    name += extension;
  } else {
    name += params.fileKind == FileKind::Scene ? ".Inc" : ".Raw";
  }
  // Directories keep their case: on this platform they are found only as typed.
  const std::size_t directories = name.size() - NamePart(name).size();
  return name.substr(0, directories) + UpperCaseText(std::string_view(name).substr(directories));
}

namespace {

// The file beside path with its extension in place of path's, upper- or
// lower-cased as the extension (or the name) replaced.
std::string BesideFileName(std::string_view path, std::string_view upper, std::string_view lower) {
  const std::string_view name = NamePart(path);
  // A name holds at most one ".": a second one would be refused. So the file
  // beside a hidden file (".INC", ".hidden") is hidden too (".POV", ".pov").
  const std::size_t dot = name.rfind('.');
  const std::string_view kept = path.substr(0, path.size() - name.size() + std::min(dot, name.size()));
  const std::string_view replaced = dot == std::string_view::npos ? name : name.substr(dot);
  const bool lowerCase = replaced.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
  return std::string(kept) + std::string(lowerCase ? lower : upper);
}

}  // namespace

std::string SceneFileName(std::string_view includePath) {
  return BesideFileName(includePath, ".POV", ".pov");
}

std::string SheetFileName(std::string_view structurePath) {
  return BesideFileName(structurePath, ".SVG", ".svg");
}

std::string WorkbookFileName(std::string_view structurePath) {
  return BesideFileName(structurePath, ".HTML", ".html");
}

}  // namespace varlok
