#pragma once
// The PLY file, ASCII: the header, the vertices, the faces and the links as
// an edge element (0-based indices); LF line ends.

#include <string>

#include "writers/mesh_source.h"

namespace varlok {

std::string PlyText(const MeshSource& mesh, const std::string& name);

}  // namespace varlok
