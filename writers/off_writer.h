#pragma once
// The OFF file: the header, the counts (no edges: OFF holds faces only), the
// vertices and the faces (0-based indices); LF line ends.

#include <string>

#include "writers/mesh.h"

namespace varlok {

std::string OffText(const Mesh& mesh);

}  // namespace varlok
