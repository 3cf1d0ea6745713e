#include "app/output_file_name.h"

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
    name += params.outputKind == 'P' ? ".Inc" : ".Raw";
  }
  // Directories keep their case: on this platform they are found only as typed.
  const std::size_t directories = name.size() - NamePart(name).size();
  return name.substr(0, directories) + UpperCaseText(std::string_view(name).substr(directories));
}

}  // namespace varlok
