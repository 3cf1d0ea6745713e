#pragma once
// The Wavefront OBJ file: a comment, the vertices, the faces (1-based
// indices) and the links as line elements; LF line ends.

#include <string>

#include "writers/mesh_source.h"

namespace varlok {

std::string ObjText(const MeshSource& mesh, const std::string& name);

}  // namespace varlok
