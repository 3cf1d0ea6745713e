#pragma once
// The PLY file, ASCII: the header with the counts, the vertices, the faces
// and the links as an edge element (0-based indices); LF line ends.

#include <string>

#include "base/line_channel.h"
#include "writers/mesh_source.h"

namespace varlok {

void WritePly(const MeshSource& mesh, const std::string& name, LineChannel& out);

}  // namespace varlok
