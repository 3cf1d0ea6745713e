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

// The scene beside the include file at includePath: the same directories and
// name, the extension ".POV" in its place, lower-cased where the include's
// extension (or its name, when it has none) holds a lower-case letter:
//   "VIMO.INC" -> "VIMO.POV", "sub/tower.inc" -> "sub/tower.pov", "x" -> "x.pov",
//   "Sub/dir/.INC" -> "Sub/dir/.POV".
std::string SceneFileName(std::string_view includePath);

}  // namespace varlok
