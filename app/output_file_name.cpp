#include "app/output_file_name.h"

#include <algorithm>
#include <string_view>

#include "console/reply_conversion.h"
#include "output/file_name.h"

namespace varlok {
namespace {

constexpr std::size_t kFileNameLength = 8;

}  // namespace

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

std::string SceneFileName(std::string_view includePath) {
  const std::string_view name = NamePart(includePath);
  // A name holds at most one ".": a second one would be refused. So the scene of
  // a hidden file (".INC", ".hidden") is hidden too (".POV", ".pov").
  const std::size_t dot = name.rfind('.');
  const std::string_view kept =
      includePath.substr(0, includePath.size() - name.size() + std::min(dot, name.size()));
  const std::string_view replaced = dot == std::string_view::npos ? name : name.substr(dot);
  const bool lowerCase = replaced.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string_view::npos;
  return std::string(kept) + (lowerCase ? ".pov" : ".POV");
}

}  // namespace varlok
