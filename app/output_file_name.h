#pragma once
// The name the output file is created under.

#include <string>

#include "base/structure_params.h"

namespace varlok {

// The first 8 characters of the base name and ".Inc" or ".Raw", the file's own
// name upper-cased (a to z only) and the directories in front of it as typed:
//   "Vimo" -> "VIMO.INC", "sub/a" -> "sub/A.INC", "Sub/dir/x" -> "Sub/dir/.INC"
// (the directories count towards the 8 characters).
std::string OutputFileName(const StructureParams& params);

}  // namespace varlok
