#pragma once
// The name the output file is created under.

#include <string>
#include <string_view>

#include "base/structure_params.h"

namespace varlok {

// The first 8 characters of the base name and ".Inc" or ".Raw", the file's own
// name upper-cased (a to z only) and the directories in front of it as typed:
//   "Vimo" -> "VIMO.INC", "sub/a" -> "sub/A.INC", "Sub/dir/x" -> "Sub/dir/.INC"
// (the directories count towards the 8 characters).
// A given extension (".Obj") takes the place of the file kind's.
std::string OutputFileName(const StructureParams& params, std::string_view extension = {});

}  // namespace varlok
