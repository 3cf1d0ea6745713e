#pragma once
// The mesh formats a structure can be written in, in place of the include file.

#include <string>

#include "writers/mesh.h"

namespace varlok {

enum class MeshFormat { Obj, Off, Ply, Stl, StlBinary };

// The whole file of mesh in format; name names the structure where the format has room for it.
std::string MeshFileText(MeshFormat format, const Mesh& mesh, const std::string& name);

}  // namespace varlok
