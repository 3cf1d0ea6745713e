#pragma once
// The OFF file: the header, the counts (no edges: OFF holds faces only), the
// vertices and the faces (0-based indices); LF line ends.

#include "base/line_channel.h"
#include "writers/mesh_source.h"

namespace varlok {

void WriteOff(const MeshSource& mesh, LineChannel& out);

}  // namespace varlok
