#pragma once
// The STL file, ASCII: one facet per pane with its unit normal (zero for a
// pane without area) and its three corners; LF line ends. STL holds no edges.

#include <string>

#include "output/mesh.h"

namespace varlok {

std::string StlText(const Mesh& mesh, const std::string& name);

}  // namespace varlok
