#pragma once
// The OFF file: the header, the counts (no edges: OFF holds faces only), the
// vertices and the faces (0-based indices); LF line ends.

#include <string>

#include "writers/mesh_source.h"

namespace varlok {

std::string OffText(const MeshSource& mesh);

}  // namespace varlok
